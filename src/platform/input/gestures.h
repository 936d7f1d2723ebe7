#pragma once

#include "platform/core/event.h"
#include "platform/core/math.h"

namespace lh {

struct Gesture {
  int finger = 0;
  /// The touch is over the interface, or began there. A tap tells how things stood when the finger lifted.
  bool over_control = false;
  /// In screen pixels from the bottom left corner.
  Vec2 position{0};
};

/// Tells what the fingers do on the world behind the interface. One touch gives a start, a swipe in every frame in
/// which it moves, and a release. If it never swiped it is also a tap: a double tap at once when it closely follows
/// another on the same spot, and otherwise a simple tap once it is too late for a second one.
class Gestures {
 public:
  /// The longest pause, in real seconds, between the two touches of a double tap.
  static constexpr float kDoubleTapSeconds = 0.25f;

  static Event<const Gesture&>& OnTouchStart();
  static Event<const Gesture&>& OnSwipe();
  static Event<const Gesture&>& OnRelease();
  static Event<const Gesture&>& OnSimpleTap();
  static Event<const Gesture&>& OnDoubleTap();

  /// Reads this frame's input; for the engine, which also says where the interface is.
  static void Update(const Callback<bool(Vec2)>& is_over_control);
};

}  // namespace lh
