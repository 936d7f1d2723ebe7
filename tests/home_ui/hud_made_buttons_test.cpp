/*
 * Checks how hud::MakeLackingButtons fills a home panel: it makes a button only where the panel
 * has no node of the event's name, and logs an error for an event it cannot serve. The fixture
 * builds the panel and registers a single template; the tests then pass in events and read back
 * the columns, or the errors that were logged.
 */
#include "home_ui/hud_made_buttons.h"

#include <memory>
#include <string>
#include <vector>

#include "home_ui/hud_menu_controller.h"
#include "platform/assets/assets.h"
#include "platform/assets/template.h"
#include "platform/scene/node.h"
#include "support/engine_test.h"

namespace lh {
namespace {

constexpr int kPanelLayer = 5;

// Does nothing, so the outcome depends only on the node name and the column.
void FindNothing() {}

LiveEvent EventWithButton(std::string_view name, std::string_view node, HomeColumn column) {
  return {.name = name, .homeButton = {.node = node, .column = column, .find = FindNothing}};
}

/// A panel of two columns, as hud.layout lays it out, the right one holding a button of its own.
class MadeButtonsTest : public EngineTest {
 protected:
  MadeButtonsTest() {
    m_panel = Node::Create("HUD");
    for (const char* name : {"LeftMenu", "RightMenu"}) {
      const Ref<Node> column = Node::Create(name, m_panel);
      column->SetLayer(kPanelLayer);
      column->Add<HUDMenuController>();
    }
    // Already on the panel, so an event naming OldBt must not lead to a second one.
    Node::Create("OldBt", Column("RightMenu"))->SetLayer(kPanelLayer);
    // Inactive on purpose: the made button has to keep this state, and its child shows whether the
    // layer reaches below the top node.
    TemplateNode trial{.name = "TrialBt", .active = false};
    trial.children.push_back({.name = "TrialTimeText"});
    Assets::Add(std::make_shared<Template>(trial));
  }

  Ref<Node> Column(std::string_view name) const { return m_panel->Find(name); }

  static std::vector<std::string> Names(const Ref<Node>& column) {
    std::vector<std::string> names;
    for (const Ref<Node>& child : column->Children()) {
      names.push_back(child->Name());
    }
    return names;
  }

  Ref<Node> m_panel;
};

TEST_F(MadeButtonsTest, AButtonThePanelLacksComesFromItsTemplateAfterTheColumnsOwn) {
  hud::MakeLackingButtons(m_panel, {EventWithButton("old", "OldBt", HomeColumn::Right),
                                    EventWithButton("trial", "TrialBt", HomeColumn::Right)});
  EXPECT_THAT(Names(Column("RightMenu")), testing::ElementsAre("OldBt", "TrialBt"));
  EXPECT_THAT(Names(Column("LeftMenu")), testing::IsEmpty());
  const Ref<Node> made = Column("RightMenu")->Find("TrialBt");
  EXPECT_FALSE(made->IsActiveSelf());
  // Drawn with the panel, and capped with the column's other icons.
  EXPECT_EQ(made->Layer(), kPanelLayer);
  EXPECT_EQ(made->Find("TrialTimeText")->Layer(), kPanelLayer);
  EXPECT_THAT(Column("RightMenu")->Get<HUDMenuController>()->icons, testing::Contains(made));
}

TEST_F(MadeButtonsTest, AButtonWithNeitherNodeNorTemplateNamesItsEventAndWhereToAddIt) {
  struct Case {
    LiveEvent event;
    std::string says;
  };
  const std::vector<Case> cases = {
      {EventWithButton("weekend", "WeekendBt", HomeColumn::Left), "content/weekend/"},
      // A template alone does not say where it goes.
      {EventWithButton("trial", "TrialBt", HomeColumn::None), "name its column"},
      {EventWithButton("nameless", "", HomeColumn::Left), "nameless's HomeButton names no node"},
  };
  for (const Case& lacking : cases) {
    // One event per call, so the errors taken next belong to this case alone; exactly one is
    // expected.
    hud::MakeLackingButtons(m_panel, {lacking.event});
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr(lacking.says))) << lacking.event.name;
  }
  // The template is registered, yet without a column no node may be made from it.
  EXPECT_EQ(m_panel->Find("TrialBt"), nullptr);
}

}  // namespace
}  // namespace lh
