/*
 * Tests the helpers that search and change the node tree, set sprites, and convert texts, dates
 * and time spans. The tree tests share one small hierarchy that is built before each test. The
 * others are tables of inputs and results, chosen where a rule changes.
 */
#include "framework/util/app_extensions.h"

#include "framework/framework_test.h"
#include "platform/ui/box.h"
#include "platform/ui/image.h"

namespace lh {
namespace {

using testing::ElementsAre;

// Root has the children Left and Right. Left holds a second node called Right, with Leaf below it;
// this double name makes the order of a search visible. A parent must be declared before its
// children, since members are initialized in that order.
class AppExtensionsTest : public FrameworkTest {
 protected:
  Ref<Node> m_root = Node::Create("Root");
  Ref<Node> m_left = Node::Create("Left", m_root);
  Ref<Node> m_deep = Node::Create("Right", m_left);
  Ref<Node> m_leaf = Node::Create("Leaf", m_deep);
  Ref<Node> m_right = Node::Create("Right", m_root);
};

TEST_F(AppExtensionsTest, FindsChildrenBeforeDeeperNodesAndPathsAtAnyDepth) {
  m_left->SetActive(false);
  // Going down through Left first would find the deeper node, but direct children take precedence.
  // The path in the next line doesn't fit that child, which has no Leaf, so it is matched further
  // down.
  EXPECT_EQ(AppExtensions::FindTransform(m_root, "Right"), m_right);
  EXPECT_EQ(AppExtensions::FindTransform(m_root, "Right/Leaf"), m_leaf);
  EXPECT_FALSE(AppExtensions::FindTransform(m_root, "Root"));
  EXPECT_FALSE(AppExtensions::FindTransform(nullptr, "Leaf"));
  EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(AppExtensionsTest, FindsComponentsOnHiddenNodesAndListsTheParentsTwice) {
  const Ref<Box> deep = m_deep->Add<Box>();
  m_left->SetActive(false);
  EXPECT_EQ(AppExtensions::FindComponent<Box>(m_root), deep);
  EXPECT_FALSE(AppExtensions::FindComponent<Box>(m_root, "Right")) << "only the first node of that name counts";

  const Ref<Box> own = m_root->Add<Box>();
  std::vector<Ref<Box>> list;
  AppExtensions::FindComponents(m_root, list);
  // Adds to the same list without clearing it.
  AppExtensions::FindComponents(m_root, "Right", list);
  EXPECT_THAT(list, ElementsAre(own, own, deep, deep));
}

TEST_F(AppExtensionsTest, SetLayerSparesItsTargetAndWhatLiesBelowANodeOnThatLayer) {
  const auto layers = [this] {
    return std::vector{m_root->Layer(), m_left->Layer(), m_deep->Layer(), m_leaf->Layer(), m_right->Layer()};
  };
  // Already on the target layer, so SetLayer doesn't go below it and Leaf stays on 0. Root itself
  // isn't changed either. The second call changes nothing at all, as Root is on layer 0 from the
  // start.
  m_deep->SetLayer(5);
  AppExtensions::SetLayer(m_root, 5);
  EXPECT_THAT(layers(), ElementsAre(0, 5, 5, 0, 5));
  AppExtensions::SetLayer(m_root, 0);
  EXPECT_THAT(layers(), ElementsAre(0, 5, 5, 0, 5));
}

TEST_F(AppExtensionsTest, DestroyedChildrenLeaveAtOnce) {
  const Ref<Box> box = m_leaf->Add<Box>();
  AppExtensions::DestroyChildren(m_root);
  // The children are detached at once, but the nodes die only with the next frame. After that the
  // box is a dead reference, which SetActive must put up with.
  EXPECT_EQ(m_root->ChildCount(), 0);
  RunFrames();
  EXPECT_FALSE(m_leaf || m_right);
  EXPECT_NO_THROW(AppExtensions::SetActive(box, true));
}

TEST_F(AppExtensionsTest, SetsSpritesByNameAndReportsAMissingOne) {
  // Loads the bundles in which the sprite is found.
  Boot();
  const Ref<Image> image = Node::Create("Icon")->Add<Image>();
  for (const std::string other : {"", "nothing"}) {
    // Sets a sprite first in each round, so that the removal shows. An empty name removes it
    // silently; an unknown one removes it and reports an error.
    AppExtensions::SetSprite(image, "kit_coin");
    ASSERT_TRUE(image->GetSprite());
    AppExtensions::SetSprite(image, other);
    EXPECT_FALSE(image->GetSprite());
  }
  EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("nothing")));
}

TEST_F(AppExtensionsTest, WritesCountdowns) {
  // Less than an hour is written as minutes and seconds, with fractions cut off: 309.9 gives
  // 05:09. Longer spans show their two largest units, so 172740 seconds, or 1 day, 23 hours and 59
  // minutes, lose the minutes. A negative span has a form of its own.
  const std::pair<double, const char*> cases[] = {{-0.1, "00:00:00"}, {0, "00:00"},       {309.9, "05:09"},
                                                  {3600, "1h 0m"},    {86399, "23h 59m"}, {172740, "1d 23h"}};
  for (const auto& [seconds, text] : cases) {
    EXPECT_EQ(AppExtensions::GetCountdownStr(TimeSpan::FromSeconds(seconds)), text);
  }
}

TEST_F(AppExtensionsTest, CountsWeeksFromNewYearAndThenFromMondays) {
  // Week 1 runs from January 1 to the first Sunday, and each Monday begins another. 2012 started
  // on a Sunday, so week 2 began on January 2; its last day, a Monday 52 weeks later, falls in
  // week 54.
  const std::pair<DateTime, int> cases[] = {
      {{2023, 1, 1}, 1}, {{2023, 1, 2}, 2}, {{2024, 1, 7}, 1}, {{2024, 1, 8}, 2}, {{2012, 12, 31}, 54}};
  for (const auto& [date, week] : cases) {
    EXPECT_EQ(AppExtensions::WeekOfYear(date), week) << date.ToString();
  }
}

TEST_F(AppExtensionsTest, ConvertsTextsAndDates) {
  // A missing text gives 0, but an empty one throws. The number two lines down is one more than an
  // int can hold.
  EXPECT_EQ(AppExtensions::ToInt64(std::nullopt), 0);
  EXPECT_THROW(AppExtensions::ToInt64(""), std::invalid_argument);
  EXPECT_THROW(AppExtensions::ToInt("2147483648"), std::invalid_argument);
  // The fraction is cut off, not rounded up to the next second.
  EXPECT_EQ(AppExtensions::ToMongoDate(DateTime(2024, 3, 9, 8).AddSeconds(0.9)).ToIso8601(), "2024-03-09T08:00:00Z");
  EXPECT_TRUE(AppExtensions::IsNullOrWhiteSpace("   "));
  // Spaces count as blank here, a tab does not.
  EXPECT_FALSE(AppExtensions::IsNullOrWhiteSpace("\t"));
  // The first letter takes two bytes in UTF-8, and the capital further on is left as it is.
  EXPECT_EQ(AppExtensions::ToFirstUper("été aB"), "Été aB");
  EXPECT_EQ(AppExtensions::ToFirstUper(""), "");
}

}  // namespace
}  // namespace lh
