/*
 * Tests a point against each running collider in the space of that collider's node, and picks the
 * hit that is drawn on top. `At` stores each hit's sorting order, which is all that `Topmost`
 * compares.
 */
#include "platform/render/point_query.h"

#include "platform/render/camera.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/collider.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"

namespace lh {
namespace {

/// A hit must beat this to be on top.
constexpr int kBelowEveryOrder = -1;

bool IsOnLayers(const Node& node, uint32_t layer_mask) {
  // The shift binds before the `&`: for layer 3, a mask of 8 becomes 1 and passes.
  return (layer_mask >> node.Layer() & 1) != 0;
}

}  // namespace

std::vector<PointQuery::Hit> PointQuery::At(DVec2 world_point, uint32_t layer_mask) {
  std::vector<Hit> hits;
  for (const Ref<Collider>& collider : Scene::Each<Collider>()) {
    const Ref<Node>& node = collider->GetNode();
    if (!IsOnLayers(*node, layer_mask)) {
      continue;
    }
    // A world point has no depth of its own, so it borrows the node's.
    const Vec2 local(node->ToLocal(DVec3(world_point, node->WorldPosition().z)));
    if (collider->Contains(local)) {
      hits.push_back({collider, node, SortingOrderOf(*node)});
    }
  }
  return hits;
}

std::vector<PointQuery::Hit> PointQuery::AtScreen(const Camera& camera, Vec2 screen_point, uint32_t layer_mask) {
  return At(DVec2(camera.ScreenToWorld(screen_point)), layer_mask);
}

int PointQuery::Topmost(const std::vector<Hit>& hits) {
  int best = -1;
  int best_order = kBelowEveryOrder;
  for (int index = 0; index < static_cast<int>(hits.size()); ++index) {
    // Strictly greater, so the first of equals stays: orders 2, 5, 5 give index 1.
    if (hits[index].sortingOrder > best_order) {
      best = index;
      best_order = hits[index].sortingOrder;
    }
  }
  return best;
}

int PointQuery::SortingOrderOf(const Node& node) {
  // A group is asked first because its order overrides that of the sprites within it.
  if (const Ref<SortingGroup> group = node.GetAbove<SortingGroup>()) {
    return group->SortingOrder();
  }
  if (const Ref<SpriteRenderer> sprite = node.GetAbove<SpriteRenderer>()) {
    return sprite->SortingOrder();
  }
  return 0;
}

}  // namespace lh
