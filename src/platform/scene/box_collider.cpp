/*
 * Measures a point by its distance from the rectangle's middle, edges included; taking the
 * absolute size makes a negative width or height cover the same area as a positive one.
 */
#include "platform/scene/box_collider.h"

#include <cmath>

#include "platform/scene/attributes.h"

namespace lh {

bool BoxCollider::Contains(Vec2 local_point) const {
  const Vec2 from_middle = glm::abs(local_point - m_offset);
  return from_middle.x <= std::abs(m_size.x) / 2 && from_middle.y <= std::abs(m_size.y) / 2;
}

Rect BoxCollider::LocalBounds() const {
  const Vec2 half = glm::abs(m_size) / 2.0f;
  return Rect::FromCorners(m_offset - half, m_offset + half);
}

void BoxCollider::Configure(const Attributes& attributes) {
  attributes.Read("size", m_size);
  attributes.Read("offset", m_offset);
}

}  // namespace lh
