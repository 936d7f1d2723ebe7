/*
 * Decodes node trees from JSON templates, instantiates them, and checks hierarchy, component
 * attributes and waking order. A small test component is registered by type name, so that
 * templates can create it and the tests can see what it knew when it woke. Faults in a template
 * are collected as errors while the rest of the tree is still built.
 */
#include "platform/assets/template.h"

#include "platform/scene/attributes.h"
#include "platform/scene/component_types.h"
#include "support/engine_test.h"

namespace lh {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

/// Refers to another of its kind, and notes what it knows of that one on waking.
class Lamp final : public Component {
 public:
  // Looks up the partner's Lamp right away, so the named node and its component must already
  // exist. In the hall template the partner sits two levels further down, which means the whole
  // tree has to be made before attributes are applied.
  void Configure(const Attributes& attributes) override {
    attributes.Read("watts", watts);
    if (const std::optional<std::string> name = attributes.Text("partner")) {
      partner = GetNode()->FindNearest(*name)->Get<Lamp>();
    }
  }

  int watts = 0;
  // Stays at -1 until the component wakes; waking without a partner sets it to 0, so the two cases
  // can be told apart.
  int partner_watts_on_waking = -1;
  Ref<Lamp> partner;

 private:
  void OnWake() override { partner_watts_on_waking = partner ? partner->watts : 0; }
};

class TemplateTest : public EngineTest {
 protected:
  TemplateTest() {
    // Templates name components by text, so this must happen before one that mentions "Lamp" is
    // instantiated.
    ComponentTypes::Register("Lamp", [](Node& node) -> Ref<Component> { return node.Add<Lamp>(); });
  }
};

constexpr const char* kHall =
    R"({"name":"Hall","layer":5,"position":[1.5,2,0],)"
    R"("components":[{"type":"Lamp","attributes":{"watts":"40","partner":"Spare"}}],"children":[)"
    R"({"name":"Arm","rotation":[0,0,90],"scale":[-1,0.1,1],"children":[)"
    R"({"name":"Spare","active":false,"components":[{"type":"Lamp","attributes":{"watts":"60"}}]}]}]})";

TEST_F(TemplateTest, MakesCopiesWhoseReferencesAreTheirOwnAndSetBeforeTheyWake) {
  // Decoding, encoding and decoding again puts the encoder under the same checks as the decoder.
  const auto hall = Template::Decode(Template::Encode(Template::Decode(kHall)->Root()));
  const Ref<Node> house = Node::Create("House");
  const Ref<Node> first = hall->Instantiate(house);
  const Ref<Node> second = hall->Instantiate(house);

  EXPECT_EQ(second->Path(), "House/Hall");
  EXPECT_EQ(second->Layer(), 5);
  EXPECT_EQ(second->LocalPosition(), Vec3(1.5f, 2, 0));
  EXPECT_EQ(second->FindPath("Arm")->LocalAngles(), Vec3(0, 0, 90));
  EXPECT_EQ(second->FindPath("Arm")->LocalScale(), Vec3(-1, 0.1f, 1));
  for (const Ref<Node>& copy : {first, second}) {
    const Ref<Lamp> spare = copy->FindPath("Arm/Spare")->Get<Lamp>();
    EXPECT_EQ(copy->Get<Lamp>()->partner, spare);
    // 60 is the spare's wattage, so it had been configured before the hall's lamp woke. The spare
    // is inactive and keeps -1, as it has not woken.
    EXPECT_EQ(copy->Get<Lamp>()->partner_watts_on_waking, 60);
    EXPECT_EQ(spare->partner_watts_on_waking, -1);
  }
}

TEST_F(TemplateTest, ReportsEachFaultWithItsNodeAndBuildsTheRest) {
  const Ref<Node> hall = Template::Decode(R"({"name":"Hall","children":[
      {"name":"A","components":[{"type":"Torch"}]},
      {"name":"B","components":[{"type":"Lamp","attributes":{"watts":"bright"}}]},
      {"name":"C","components":[{"type":"Lamp","attributes":{"wats":"1","watts":"25"}}]}]})")
                             ->Instantiate();
  // Errors come in the order of the nodes, one for each fault, with the node's path and the
  // offending word.
  EXPECT_THAT(TakeErrors(), ElementsAre(AllOf(HasSubstr("Hall/A"), HasSubstr("Torch")),
                                        AllOf(HasSubstr("Hall/B"), HasSubstr("bright")),
                                        AllOf(HasSubstr("Hall/C"), HasSubstr("wats"))));
  EXPECT_TRUE(hall->Find("C")->IsActive());
  // The misspelt "wats" is reported, but the valid attribute beside it still takes effect.
  EXPECT_EQ(hall->Find("C")->Get<Lamp>()->watts, 25);
}

}  // namespace
}  // namespace lh
