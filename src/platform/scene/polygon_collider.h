#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/scene/collider.h"

namespace lh {

/// An outline in its node's space, against which points can be tested. It need not be convex.
///
/// Attributes: `points` (x y x y ...).
class PolygonCollider final : public Collider {
 public:
  explicit PolygonCollider(std::vector<Vec2> points = {}) : m_points(std::move(points)) {}

  bool Contains(Vec2 local_point) const override;
  Rect LocalBounds() const override;

  void Configure(const Attributes& attributes) override;

 private:
  std::vector<Vec2> m_points;
};

}  // namespace lh
