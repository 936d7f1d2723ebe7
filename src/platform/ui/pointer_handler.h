#pragma once

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace lh {

/// A finger on the interface. Positions are screen pixels from the bottom left corner.
struct PointerEvent {
  int finger = 0;
  Vec2 position{0};
  Vec2 press_position{0};
  /// The node whose graphic the finger came down on.
  Ref<Node> target{};
};

/// A component that reacts to presses. A press goes to the running handlers of the nearest node that has any, from
/// the touched graphic upwards.
class PressHandler : public Component {
 public:
  virtual void OnPress(const PointerEvent& /*event*/) {}
  /// The finger slid off the handler, or back onto it.
  virtual void OnSlide(bool /*inside*/) {}
  /// The press is over, for whatever reason.
  virtual void OnRelease(const PointerEvent& /*event*/) {}
  /// After `OnRelease`, if the finger was lifted on the handler and no drag took the touch away.
  virtual void OnTap(const PointerEvent& /*event*/) {}
};

/// A component that is dragged. Once a finger has travelled far enough, the nearest handler above the touched graphic
/// that moves that way takes the touch over from whatever was pressed.
class DragHandler : public Component {
 public:
  virtual bool MovesAlong(Vec2 screen_direction) const = 0;

  /// A finger came down on it. True if that only served to stop it, so that nothing should be pressed.
  virtual bool OnCatch() = 0;
  virtual void OnDragBegin(const PointerEvent& event) = 0;
  virtual void OnDrag(const PointerEvent& event) = 0;
  virtual void OnDragEnd() = 0;
  virtual void OnWheel(Vec2 notches) = 0;
};

}  // namespace lh
