/*
 * Places colliders with different layers and sorting orders and checks which of them a point hits
 * and which hit counts as topmost. AddBox hangs a box below a group from InGroup, so the order of
 * a hit comes from the group above the collider.
 */
#include "platform/render/point_query.h"

#include "platform/render/sorting_group.h"
#include "platform/scene/box_collider.h"
#include "platform/scene/layer_names.h"
#include "platform/scene/polygon_collider.h"
#include "render_fixture.h"

namespace lh {
namespace {

using PointQueryTest = RenderTest;

constexpr int kMap = 8;

Ref<Node> AddBox(Rect area, int layer, Ref<Node> parent = {}) {
  const Ref<Node> node = Node::Create("Box", parent);
  node->SetLocalPosition({area.Center(), 0});
  node->Add<BoxCollider>(area.Size());
  node->SetLayer(layer);
  return node;
}

Ref<Node> InGroup(int order) {
  const Ref<Node> group = Node::Create("Group");
  group->Add<SortingGroup>()->SetSortingOrder(order);
  return group;
}

TEST_F(PointQueryTest, FindsCollidersOnTheMaskAndPicksTheHighestOrderFirstOfEquals) {
  const uint32_t mask = LayerNames::MaskOf("Map");
  ASSERT_EQ(mask, 1u << kMap);
  const Ref<Node> low = AddBox({0, 0, 100, 100}, kMap, InGroup(3));
  const Ref<Node> high = AddBox({50, 0, 100, 100}, kMap, InGroup(5));
  const Ref<Node> tie = AddBox({60, 0, 100, 100}, kMap, InGroup(5));
  // It covers the point with the highest order of all, so it would win if the mask were ignored.
  AddBox({0, 0, 200, 200}, 0, InGroup(9));
  const Ref<Node> sprite = AddShape(kRed, {170, 80, 10, 10}, -2)->GetNode();
  sprite->Add<PolygonCollider>(std::vector<Vec2>{{-1, -1}, {1, -1}, {0, 1}});
  sprite->SetLayer(kMap);

  std::vector<PointQuery::Hit> hits = PointQuery::At({70, 10}, mask);
  ASSERT_EQ(hits.size(), 3u) << "the box on another layer is left out";
  // Both high and tie have order 5, and the earlier of the two hits is taken.
  EXPECT_EQ(hits[PointQuery::Topmost(hits)].node, high);

  hits = PointQuery::At({20, 10}, mask);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].node, low);
  EXPECT_EQ(hits[0].sortingOrder, 3);

  // A sprite's own order counts without a group, and an order below 0 is never on top.
  hits = PointQuery::AtScreen(*m_camera, {175, 85}, mask);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].sortingOrder, -2);
  // Topmost gives an index into the hits, or -1 if no order reaches 0.
  EXPECT_EQ(PointQuery::Topmost(hits), -1);

  tie->SetActive(false);
  EXPECT_EQ(PointQuery::At({70, 10}, mask).size(), 2u) << "only running colliders";
}

}  // namespace
}  // namespace lh
