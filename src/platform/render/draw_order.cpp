/*
 * Works out the order in which the scene's drawables are painted, and which masks apply to each.
 * `Gather` walks the nodes into a tree of scopes, one for each running sorting group, and
 * `Flatten` then sorts each scope and writes the tree out as one list. `FrameDrawingOrder` keeps
 * such a list, so that repeated calls to `Get` need not sort again.
 */
#include "platform/render/draw_order.h"

#include <algorithm>
#include <memory>

#include "platform/render/sorting_group.h"
#include "platform/scene/scene.h"

namespace lh {
namespace {

/// What sorts together: the contents of a sorting group, or all that is in none.
struct Scope {
  /// Either a drawable or a nested group.
  struct Member {
    int order;
    double z;
    Ref<Drawable> drawable;
    std::unique_ptr<Scope> group;
  };

  std::vector<Member> members;
  MaskSet masks;
};

/// The scope of what is on and below the node: a new one if the node has a running sorting group.
Scope& ScopeAt(const Node& node, Scope& outer) {
  const Ref<SortingGroup> group = node.Get<SortingGroup>();
  if (!group || !group->IsRunning()) {
    return outer;
  }
  outer.members.push_back({group->SortingOrder(), node.WorldPosition().z, {}, std::make_unique<Scope>()});
  // The scope lives on the heap, so this reference stays good when `outer.members` grows and moves
  // its elements.
  return *outer.members.back().group;
}

void Gather(const Node& node, Scope& outer) {
  // Leaves out everything below the node as well.
  if (!node.IsActive()) {
    return;
  }
  // A group's node puts its own drawables and mask inside the new scope, not beside it.
  Scope& scope = ScopeAt(node, outer);
  for (const Ref<Drawable>& drawable : node.GetAll<Drawable>()) {
    if (drawable->IsRunning()) {
      scope.members.push_back({drawable->SortingOrder(), node.WorldPosition().z, drawable, nullptr});
    }
  }
  if (const Ref<SpriteMask> mask = node.Get<SpriteMask>(); mask && mask->IsRunning() && mask->GetSprite()) {
    scope.masks.push_back(mask);
  }
  for (int i = 0; i < node.ChildCount(); ++i) {
    Gather(*node.Child(i), scope);
  }
}

// The outer masks count only if no mask of this scope reaches the order; the two sets are never
// combined.
MaskSet MasksReaching(int order, const Scope& scope, const MaskSet& outer_masks) {
  MaskSet masks = scope.masks;
  std::erase_if(masks, [order](const Ref<SpriteMask>& mask) { return !mask->Reaches(order); });
  return masks.empty() ? outer_masks : masks;
}

void Flatten(Scope& scope, const MaskSet& outer_masks, std::vector<SortedDrawable>& sorted) {
  // At equal order the larger z, which is farther away, comes first: (order 0, z 5), (0, 2), (1,
  // 9). Full ties keep the order of `Gather`, parents before children.
  std::ranges::stable_sort(scope.members, [](const Scope::Member& a, const Scope::Member& b) {
    return a.order != b.order ? a.order < b.order : a.z > b.z;
  });
  for (const Scope::Member& member : scope.members) {
    if (member.group) {
      // The group is judged as one member here: its own order decides which masks its contents
      // inherit.
      Flatten(*member.group, MasksReaching(member.order, scope, outer_masks), sorted);
    } else if (member.drawable->GetMaskInteraction() == MaskInteraction::None) {
      sorted.push_back({member.drawable, {}});
    } else {
      sorted.push_back({member.drawable, MasksReaching(member.order, scope, outer_masks)});
    }
  }
}

}  // namespace

FrameDrawingOrder::Kept& FrameDrawingOrder::Data() {
  static Kept kept;
  return kept;
}

// A kept order is returned as it is, even if the scene has changed since. The next `Keep`
// overwrites what the reference shows.
const std::vector<SortedDrawable>& FrameDrawingOrder::Get() {
  if (!Data().order) {
    Keep(SortScene());
  }
  return *Data().order;
}

void FrameDrawingOrder::Keep(std::vector<SortedDrawable> order) {
  Data().order = std::move(order);
  // Rises with each `Keep`, even when the new order equals the old.
  ++Data().number;
}

std::vector<SortedDrawable> SortScene() {
  Scope world;
  for (const Ref<Node>& root : Scene::Roots()) {
    Gather(*root, world);
  }
  std::vector<SortedDrawable> sorted;
  Flatten(world, {}, sorted);
  return sorted;
}

}  // namespace lh
