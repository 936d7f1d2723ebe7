/*
 * Checks how a box turns anchors, size, margins and pivot into a place on a canvas of 200 by 100,
 * and what it keeps when its node moves, an ancestor is resized or its parent changes. Places are
 * compared as world rectangles measured from the lower left. No test here runs a frame, so a box
 * must answer correctly straight after each change.
 */
#include "canvas_fixture.h"
#include "platform/scene/screen.h"

namespace lh {
namespace {

using BoxTest = CanvasFixture;

Rect WorldRect(const Ref<Box>& box) {
  const std::array<DVec3, 4> corners = box->WorldCorners();
  return Rect::FromCorners(Vec2(corners[0]), Vec2(corners[2]));
}

TEST_F(BoxTest, AttributesPlaceItInItsParent) {
  // Margins read left, top, right, bottom: "1 2 3 4" leaves 200 - 1 - 3 = 196 by 100 - 2 - 4 = 94,
  // starting at 1, 4.
  const std::pair<Attributes, Rect> cases[] = {
      {{}, {0, 0, 200, 100}},
      {{{"size", "40 20"}, {"at", "10 5"}}, {90, 45, 40, 20}},
      {{{"anchor", "top-left"}, {"size", "40 20"}, {"at", "10 -5"}}, {10, 75, 40, 20}},
      {{{"anchor", "right"}, {"size", "40 20"}, {"pivot", "0.5"}}, {180, 40, 40, 20}},
      {{{"margin", "1 2 3 4"}}, {1, 4, 196, 94}},
      {{{"anchor", "stretch-top"}, {"size", "0 30"}, {"margin", "10 0 20 0"}}, {10, 70, 170, 30}},
      {{{"anchor", "0.25 0 0.75 0.5"}}, {50, 0, 100, 50}},
  };
  for (const auto& [attributes, expected] : cases) {
    EXPECT_EQ(WorldRect(Add<Box>(attributes)), expected) << testing::PrintToString(attributes.All());
  }
  EXPECT_THROW(Add<Box>({{"anchor", "middle"}}), AttributeError);
}

TEST_F(BoxTest, FollowsItsNodeAndItsAncestorsAtOnceEvenWhileInactive) {
  const Ref<Box> panel = Add<Box>({{"size", "100 60"}});
  const Ref<Box> inner = Add<Box>({{"margin", "10"}}, panel);
  const Ref<Box> badge = Add<Box>({{"anchor", "top-right"}, {"size", "10"}}, inner);
  inner->GetNode()->SetActive(false);

  // Inner is 80 by 40, so its top right corner is at 40, 20 and the badge ends up -5, -2 from it.
  badge->GetNode()->SetLocalPosition({35, 18, 7});
  EXPECT_EQ(badge->AnchoredPosition(), Vec2(-5, -2));

  panel->SetSize({140, 80});
  EXPECT_EQ(inner->Size(), Vec2(120, 60));
  EXPECT_EQ(inner->OffsetMax(), Vec2(-10));
  EXPECT_EQ(badge->GetNode()->LocalPosition(), Vec3(55, 28, 7));
}

TEST_F(BoxTest, ManyResizesDoNotMakeItDrift) {
  const Ref<Box> badge = Add<Box>({{"anchor", "top-right"}, {"size", "10"}, {"at", "0.1 0.3"}});
  // Neither 0.1 nor 0.3 is exact in binary, so values worked back from the node's position at each
  // resize would gather rounding errors.
  for (int width = 300; width < 3000; width += 7) {
    Screen::SetSize({width, 333});
  }
  EXPECT_EQ(badge->AnchoredPosition(), Vec2(0.1f, 0.3f));
}

TEST_F(BoxTest, ANewParentKeepsTheAnchoredValuesOrThePlaceInTheWorld) {
  const Ref<Box> small = Add<Box>({{"anchor", "bottom-left"}, {"size", "50 40"}});
  const Ref<Box> band = Add<Box>({{"anchor", "stretch-top"}, {"size", "0 10"}});

  const Ref<Box> clone = band->GetNode()->Clone(small->GetNode())->Get<Box>();
  EXPECT_EQ(WorldRect(clone), (Rect{0, 30, 50, 10}));
  clone->GetNode()->SetParent(m_canvas->GetNode());
  EXPECT_EQ(WorldRect(clone), (Rect{0, 90, 200, 10}));

  // Keeping the world place rewrites the anchored values: the band becomes 150 wider than its
  // parent of 50, hence 60 + 150 = 210 below.
  band->GetNode()->SetParent(small->GetNode(), Keep::World);
  EXPECT_EQ(WorldRect(band), (Rect{0, 90, 200, 10}));
  small->SetSize({60, 45});
  EXPECT_EQ(WorldRect(band), (Rect{0, 95, 210, 10}));
}

TEST_F(BoxTest, ContainsHeedsTurnsAndAScaleOfNothing) {
  const Ref<Box> box = Add<Box>({{"size", "80 10"}});
  box->GetNode()->SetLocalAngles({0, 0, 90});
  // Turned by 90 degrees the box spans 95 to 105 across and 10 to 90 upwards.
  EXPECT_TRUE(box->Contains({100, 85, 0}));
  EXPECT_FALSE(box->Contains({135, 50, 0}));
  box->GetNode()->SetLocalScale(Vec3(0));
  EXPECT_FALSE(box->Contains({100, 50, 0}));
}

}  // namespace
}  // namespace lh
