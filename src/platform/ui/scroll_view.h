#pragma once

#include <optional>

#include "platform/anim/ease.h"
#include "platform/ui/pointer_handler.h"

namespace lh {

class Box;

/// Moves a content box behind the window that its parent makes, along one axis. The content follows the finger,
/// coasts after a flick, stretches past its ends and springs back, and follows the wheel. A `ClipRect` hides what
/// sticks out. The whole box of the view takes touches, also where nothing is drawn.
///
/// Attributes: `direction` (vertical, horizontal); `content`, the name of the node below it ("Content" if absent).
class ScrollView : public DragHandler {
 public:
  enum class Direction { Horizontal, Vertical };

  const Ref<Node>& Content() const { return m_content; }
  void SetContent(Ref<Node> content) { m_content = content; }
  void SetDirection(Direction direction) { m_direction = direction; }

  /// How far it has scrolled from the left or top end, and how far it can, in the interface's units.
  float Offset() const;
  float MaxOffset() const;
  /// Goes there at once, or over some time unless the player steps in. The offset is kept within the ends.
  void ScrollTo(float offset, float seconds = 0, Ease ease = Ease::OutCubic);

  /// From 0 at the left or bottom end to 1 at the right or top end.
  float NormalizedPosition() const;
  void SetNormalizedPosition(float position);

  void Configure(const Attributes& attributes) override;

 protected:
  /// The box through which the content shows.
  Ref<Box> Viewport() const;
  /// Shifts the content, whatever the ends and without stopping it.
  void MoveTo(float offset);
  bool HasBeenPlaced() const { return m_placed; }

  void OnWake() override;
  void Start() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  struct Drag {
    float finger_start;
    float offset_start;
    float offset_last_frame;
  };

  struct Glide {
    float from;
    float to;
    float seconds;
    Ease ease;
    float elapsed = 0;
  };

  bool MovesAlong(Vec2 screen_direction) const override;
  bool OnCatch() override;
  void OnDragBegin(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnDragEnd() override { m_drag.reset(); }
  void OnWheel(Vec2 notches) override;

  int Axis() const { return m_direction == Direction::Horizontal ? 0 : 1; }
  /// The offset that moving the content by one unit along its axis adds.
  float Sign() const { return m_direction == Direction::Horizontal ? -1.0f : 1.0f; }
  float ViewLength() const;
  float FingerOffset(Vec2 screen_point) const;
  float Overshoot(float offset) const;
  void TrackSpeed(float seconds);
  void AdvanceGlide(float seconds);
  void Coast(float seconds);

  Ref<Node> m_content;
  Direction m_direction = Direction::Vertical;
  std::optional<Drag> m_drag;
  std::optional<Glide> m_glide;
  float m_speed = 0;
  /// Until something has placed the content, it is taken to its start.
  bool m_placed = false;
};

}  // namespace lh
