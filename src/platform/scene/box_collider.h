#pragma once

#include "platform/scene/collider.h"

namespace lh {

/// A rectangle in its node's space, centred on `offset`.
///
/// Attributes: `size`, `offset`.
class BoxCollider final : public Collider {
 public:
  explicit BoxCollider(Vec2 size = Vec2(1), Vec2 offset = Vec2(0)) : m_size(size), m_offset(offset) {}

  Vec2 Size() const { return m_size; }
  Vec2 Offset() const { return m_offset; }

  bool Contains(Vec2 local_point) const override;
  Rect LocalBounds() const override;

  void Configure(const Attributes& attributes) override;

 private:
  Vec2 m_size;
  Vec2 m_offset;
};

}  // namespace lh
