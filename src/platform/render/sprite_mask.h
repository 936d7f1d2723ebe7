#pragma once

#include <climits>
#include <memory>

#include "platform/render/sprite.h"
#include "platform/scene/component.h"

namespace lh {

/// An unseen shape that drawables can be shown inside of, or outside of (see `MaskInteraction`). The shape is where its
/// sprite is at least as opaque as the cut-off.
///
/// A mask reaches what is in the same `SortingGroup` as itself, or everything if it is in none, as far as the sorting
/// order lies in its range; a nested group counts with the group's order. Several masks add up, but those of a
/// drawable's own group hide those further out: a piece with a mask of its own is not also shown by the board's.
///
/// Attributes: `sprite`, `cutoff`, `back` and `front` (the range).
class SpriteMask final : public Component {
 public:
  SpriteMask() = default;
  explicit SpriteMask(std::shared_ptr<Sprite> sprite) : m_sprite(std::move(sprite)) {}

  const std::shared_ptr<Sprite>& GetSprite() const { return m_sprite; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { m_sprite = std::move(sprite); }

  float AlphaCutoff() const { return m_alpha_cutoff; }
  void SetAlphaCutoff(float cutoff) { m_alpha_cutoff = cutoff; }

  /// Limits it to the sorting orders above `back`, up to and including `front`.
  void SetOrderRange(int back, int front);
  bool Reaches(int sorting_order) const { return sorting_order > m_back && sorting_order <= m_front; }

  void Configure(const Attributes& attributes) override;

 private:
  std::shared_ptr<Sprite> m_sprite;
  float m_alpha_cutoff = 0.5f;
  int m_back = INT_MIN;
  int m_front = INT_MAX;
};

}  // namespace lh
