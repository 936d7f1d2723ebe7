#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace lh {

class Camera;
class Collider;
class Node;

/// Which colliders lie under a point of the world, as a ray cast straight into the picture would find them. Only
/// running colliders count, and only those on the layers of the mask. Each hit carries the sorting order under which
/// its node is drawn: that of the nearest `SortingGroup` above it, else that of the nearest `SpriteRenderer`, else 0.
class PointQuery {
 public:
  struct Hit {
    Ref<Collider> collider;
    Ref<Node> node;
    int sortingOrder = 0;
  };

  /// In the order in which the colliders began to run.
  static std::vector<Hit> At(DVec2 world_point, uint32_t layer_mask);
  /// The same under a screen point, as this camera sees it. Any camera will do: the interface's, the home's, the
  /// board's.
  static std::vector<Hit> AtScreen(const Camera& camera, Vec2 screen_point, uint32_t layer_mask);

  /// The index of the hit drawn on top: the highest order, the first of equals. Orders below 0 never count; -1 when
  /// no hit does.
  static int Topmost(const std::vector<Hit>& hits);

  static int SortingOrderOf(const Node& node);
};

}  // namespace lh
