#pragma once

#include <array>

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace lh {

/// The rectangle of an interface node. Its *anchors* are two points of the parent's box, as fractions from (0, 0) at
/// the bottom left to (1, 1) at the top right; where they lie apart the box stretches with its parent. Its *pivot* is
/// the point of the box, in the same fractions, on which the node stands. A parent without a box counts as a point.
///
/// Nothing waits for a frame: moving the node changes the anchored position, and resizing a box moves and resizes
/// those below it, inside the call. Under a new parent a box keeps its anchored position and extra size, or with
/// `Keep::World` its place and size.
///
/// Attributes:
/// - `anchor`: center, left, right, top, bottom, top-left, top-right, bottom-left, bottom-right; stretch, stretch-x,
///   stretch-y; stretch-top, stretch-bottom, stretch-left, stretch-right (a band along that side); or fractions,
///   "x y" or "x y x y". It is center if there is a `size`, else stretch: a bare box fills its parent.
/// - `pivot`: by default the side or corner that the anchor names, so `anchor="top-left" at="20 -20"` leaves a gap
/// of 20.
/// - `at`: the anchored position, y up.
/// - `size` for the axes that do not stretch, and `margin` (left top right bottom) for those that do.
class Box final : public Component {
 public:
  Vec2 AnchorMin() const { return m_anchor_min; }
  Vec2 AnchorMax() const { return m_anchor_max; }
  Vec2 Pivot() const { return m_pivot; }
  /// These keep the anchored position and the extra size, so the rectangle may move.
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 pivot);

  /// From the anchors to the pivot.
  Vec2 AnchoredPosition() const;
  void SetAnchoredPosition(Vec2 position);

  /// The real width and height, whatever the anchors.
  Vec2 Size() const { return AnchorRect().Size() + m_extra_size; }
  void SetSize(Vec2 size) { SetExtraSize(size - AnchorRect().Size()); }
  /// By how much the box is larger than the space between its anchors: its whole size where it does not stretch.
  Vec2 ExtraSize() const { return m_extra_size; }
  void SetExtraSize(Vec2 size);

  /// From the lower anchor to the bottom left corner, and from the upper anchor to the top right corner.
  Vec2 OffsetMin() const { return AnchoredPosition() - m_extra_size * m_pivot; }
  Vec2 OffsetMax() const { return OffsetMin() + m_extra_size; }
  void SetOffsets(Vec2 min, Vec2 max);
  /// Covers the parent's box from now on.
  void FillParent();

  /// In the node's own space, where the pivot is the origin.
  Rect LocalRect() const;
  /// Bottom left, top left, top right, bottom right.
  std::array<DVec3, 4> WorldCorners() const;
  /// Never true while the node is scaled to nothing.
  bool Contains(DVec3 world_point) const;

  /// Whether its template said nothing of its size, which an image then takes from its sprite.
  bool IsSizeLeftOpen() const { return m_size_left_open; }

  /// Scales how the node and all below it are drawn, about the middle of the box. It belongs to controls: the node's
  /// own scale, and where touches land, stay as they are.
  float DrawnScale() const { return m_drawn_scale; }
  void SetDrawnScale(float scale) { m_drawn_scale = scale; }

  void Configure(const Attributes& attributes) override;

 private:
  void OnAttach() override;
  void OnParentChanged(Keep keep) override;

  Rect ParentRect() const;
  Rect AnchorRect() const;
  Vec2 AnchorPoint() const;
  void StayInPlace();
  void FollowParent();
  void MoveChildren();

  Vec2 m_anchor_min{0.5f};
  Vec2 m_anchor_max{0.5f};
  Vec2 m_pivot{0.5f};
  Vec2 m_extra_size{100};
  Rect m_parent_rect;
  /// The anchored position as last set, and where that put the node. While the node stays there the value is exact,
  /// so rounding does not add up over many resizes.
  Vec2 m_anchored_position{0};
  Vec2 m_placed_at{0};
  float m_drawn_scale = 1;
  bool m_size_left_open = false;
};

}  // namespace lh
