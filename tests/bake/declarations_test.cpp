/*
 * Holds the declarations of the engine's components against the components themselves. For each
 * declared attribute it builds a node, configures the component with one sample value at a time
 * and checks that the attribute was read. An attribute that is declared but ignored by its
 * component therefore fails the test.
 */
#include "bake/layouts/declarations.h"

#include <gmock/gmock.h>

#include "bake/line.h"
#include "platform/core/files.h"
#include "platform/render/camera.h"
#include "platform/scene/attributes.h"
#include "platform/scene/component_types.h"
#include "support/engine_test.h"

namespace lh::bake {
namespace {

using EngineDeclarations = EngineTest;

/// Values that a declared type lets through: every word of a choice, or one sample.
std::vector<std::string> SamplesOf(const std::string& attribute, const std::string& type) {
  const std::map<std::string, std::string> samples = {
      {"bool", "true"},    {"int", "1"},       {"number", "0.5"}, {"vec2", "1 2"},      {"vec3", "1 2 3"},
      {"vec4", "1 2 3 4"}, {"numbers", "1 2"}, {"node", "Part"},  {"color", "#102030"},
  };
  // The choice comes first, so a type such as left|right is tried with every word, whatever the
  // attribute is called.
  if (type.find('|') != type.npos) {
    return SplitList(type, "|");
  }
  if (attribute == "camera") {
    return {"Part"};
  }
  if (attribute == "anchor") {
    return {"top"};
  }
  // A type outside the table gets an empty value, which is enough to see whether the attribute is
  // read.
  return {samples.contains(type) ? samples.at(type) : ""};
}

TEST_F(EngineDeclarations, NameOnlyAttributesThatTheComponentsRead) {
  // Reads the real content source, not the fixture's small kit; value() throws if the file is
  // missing, so the test cannot pass on nothing.
  const SourceFiles files = {
      {"engine.components", ReadFile(LUMENHALL_CONTENT_SOURCES "/kit/engine.components").value()}};
  const Declarations declarations({Source(files, "engine.components")});

  for (const auto& [name, declaration] : declarations.All()) {
    // Declared names that have no component type in the engine cannot be built here.
    if (!ComponentTypes::Has(name)) {
      continue;
    }
    for (const auto& [attribute, field] : declaration.fields) {
      for (const std::string& value : SamplesOf(attribute, field.type)) {
        SCOPED_TRACE(name + " " + attribute + "=" + value);
        const Ref<Node> node = Node::Create("Subject");
        // Samples that refer to a node say "Part", and the camera on it lets the same name serve a
        // camera attribute.
        Node::Create("Part", node)->Add<Camera>();
        const Attributes attributes = {{attribute, value}};
        EXPECT_NO_THROW(ComponentTypes::AddTo(*node, name)->Configure(attributes));
        // With a single attribute in the set, anything left unread is the one under test.
        EXPECT_THAT(attributes.Unread(), testing::IsEmpty());
      }
    }
  }
  // The samples name no real assets.
  TakeErrors();
}

}  // namespace
}  // namespace lh::bake
