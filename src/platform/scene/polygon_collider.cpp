/*
 * Tests points against a closed outline, finds its bounds and reads its corners from an attribute.
 */
#include "platform/scene/polygon_collider.h"

#include "platform/scene/attributes.h"

namespace lh {

// A point is inside when a ray from it to the right crosses the outline an odd number of times.
bool PolygonCollider::Contains(Vec2 local_point) const {
  bool inside = false;
  for (size_t index = 0; index < m_points.size(); ++index) {
    const Vec2 a = m_points[index];
    const Vec2 b = m_points[(index + 1) % m_points.size()];
    // Corners level with the point count as below it, so an outline that passes through one is
    // crossed once, and level edges, which would divide by 0, are skipped. In a square from 0 to
    // 4, the point (1, 2) has only the side at x = 4 to its right and is inside.
    const bool spans_ray = (a.y > local_point.y) != (b.y > local_point.y);
    if (spans_ray && local_point.x < Lerp(a.x, b.x, (local_point.y - a.y) / (b.y - a.y))) {
      inside = !inside;
    }
  }
  return inside;
}

Rect PolygonCollider::LocalBounds() const {
  if (m_points.empty()) {
    return {};
  }
  Vec2 min = m_points.front();
  Vec2 max = min;
  for (const Vec2 point : m_points) {
    min = glm::min(min, point);
    max = glm::max(max, point);
  }
  return Rect::FromCorners(min, max);
}

void PolygonCollider::Configure(const Attributes& attributes) {
  const std::vector<float> numbers = attributes.Get("points", std::vector<float>());
  if (numbers.size() % 2 != 0) {
    attributes.Reject("points", "pairs of numbers");
  }
  for (size_t index = 0; index < numbers.size(); index += 2) {
    m_points.emplace_back(numbers[index], numbers[index + 1]);
  }
}

}  // namespace lh
