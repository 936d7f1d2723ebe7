#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "bake/layouts/element.h"
#include "bake/output.h"

namespace lh::bake {

class Line;

/// What the baker knows of a component class, since it links no game code.
struct ComponentDeclaration {
  struct Field {
    /// A kind of value ("number"), a kind of name ("sprite") or a choice of words ("left|right").
    std::string type;
    /// What it takes when it is not given: "Text.size" from that component on the node, "*.size" from any.
    std::string copiedFrom;
  };

  std::string name;
  /// It only exists for others to be like it.
  bool isAbstract = false;
  /// Components that come with it, and are set up before it.
  std::vector<std::string> companions;
  /// An attribute that brings this component to any node that has no other use for it.
  std::string summonedBy;
  std::map<std::string, Field, std::less<>> fields;
};

/// The components that layouts may name, from the ".components" sources. Each line is `Name attribute=type...`, and
/// an indented line goes on with the one above. Three keys are not attributes: `like=Base` takes over an earlier
/// declaration, `with=A,B` names companions, and `by=attribute` lets that attribute summon the component.
class Declarations {
 public:
  explicit Declarations(const std::vector<Source>& sources);

  const ComponentDeclaration* Find(std::string_view name) const;
  const ComponentDeclaration* SummonedBy(std::string_view attribute) const;
  const std::map<std::string, ComponentDeclaration, std::less<>>& All() const { return m_components; }

 private:
  ComponentDeclaration& Declare(const Line& line);
  void ReadFields(const Line& line, ComponentDeclaration& component) const;

  std::map<std::string, ComponentDeclaration, std::less<>> m_components;
};

/// Throws unless the value is of that type. A name is noted as a use, and checked once all sources are read.
void CheckValue(const Attribute& attribute, std::string_view type, Output& output);

}  // namespace lh::bake
