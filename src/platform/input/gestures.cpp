/*
 * Turns the frame's raw touch events into starts, swipes, releases and taps. A single recognizer
 * remembers the touches that are down and the taps that may still become double taps. Each update
 * first reports the taps whose time is up and then works through the new events in order, so a tap
 * already overdue cannot be joined by a press of the same frame.
 */
#include "platform/input/gestures.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/input/input.h"
#include "platform/scene/time.h"

namespace lh {
namespace {

/// Small enough that quick taps on two neighbouring cells stay two taps.
constexpr float kDoubleTapReachInDragThresholds = 2.5f;

class Recognizer {
 public:
  void Handle(const InputEvent& event, bool over_control) {
    const Gesture gesture{event.finger, over_control, event.position};
    if (event.kind == InputEvent::Kind::Press) {
      Begin(gesture);
    } else if (event.kind == InputEvent::Kind::Move) {
      Move(gesture);
    } else {
      End(gesture, event.kind == InputEvent::Kind::Release);
    }
  }

  // The gesture is copied because erasing destroys the tap, and the search starts anew because
  // erasing invalidates the iterator. A followed tap is held back even when overdue: the second
  // touch decides what becomes of it.
  void ReportDueTaps() {
    const auto is_due = [](const WaitingTap& tap) { return !tap.followed && Time::PreciseReal() >= tap.due; };
    for (auto tap = std::ranges::find_if(m_taps, is_due); tap != m_taps.end();
         tap = std::ranges::find_if(m_taps, is_due)) {
      const Gesture gesture = tap->gesture;
      m_taps.erase(tap);
      simple_tap.RaiseGuarded(gesture);
    }
  }

  Event<const Gesture&> touch_start;
  Event<const Gesture&> swipe;
  Event<const Gesture&> release;
  Event<const Gesture&> simple_tap;
  Event<const Gesture&> double_tap;

 private:
  struct Touch {
    Gesture start;
    bool swiping = false;
  };

  /// A tap that may yet turn out to be the first half of a double tap.
  struct WaitingTap {
    Gesture gesture;
    double due;
    /// The finger is down again on the same spot.
    bool followed = false;
  };

  // The second touch must come from the same finger, agree on being over a control and be near
  // enough. On a screen 1280 pixels high the drag threshold is 20 pixels, which makes the reach
  // 50.
  void Begin(const Gesture& gesture) {
    m_touches[gesture.finger] = {gesture};
    const auto first_half = std::ranges::find_if(m_taps, [&](const WaitingTap& tap) {
      const float reach = Input::DragThreshold() * kDoubleTapReachInDragThresholds;
      return tap.gesture.finger == gesture.finger && tap.gesture.over_control == gesture.over_control &&
             glm::distance(tap.gesture.position, gesture.position) <= reach;
    });
    if (first_half != m_taps.end()) {
      first_half->followed = true;
    }
    touch_start.RaiseGuarded(gesture);
  }

  void Move(Gesture gesture) {
    Touch& touch = m_touches[gesture.finger];
    gesture.over_control |= touch.start.over_control;
    // Once set, this stays set: a finger that strays past the threshold and comes back is still
    // swiping, and its touch never counts as a tap.
    touch.swiping |= glm::distance(touch.start.position, gesture.position) > Input::DragThreshold();
    if (touch.swiping) {
      StopFollowing(gesture.finger);
      swipe.RaiseGuarded(gesture);
    }
  }

  // The touch is copied and forgotten before the handlers run. A cancelled touch raises a release
  // too, but never a tap.
  void End(Gesture gesture, bool lifted) {
    const Touch touch = m_touches[gesture.finger];
    m_touches.erase(gesture.finger);
    gesture.over_control |= touch.start.over_control;
    release.RaiseGuarded(gesture);
    if (lifted && !touch.swiping) {
      CountTap(gesture);
    } else {
      StopFollowing(gesture.finger);
    }
  }

  // A tap lifted at 10.00 is due at 10.25. A press at 10.20 marks it as followed, and lifting that
  // at 10.40 still makes a double tap. The first half is erased, so a third quick tap starts over
  // as a new first one.
  void CountTap(const Gesture& gesture) {
    const auto is_first_half = [&](const WaitingTap& tap) {
      return tap.followed && tap.gesture.finger == gesture.finger;
    };
    if (std::erase_if(m_taps, is_first_half) > 0) {
      double_tap.RaiseGuarded(gesture);
    } else {
      m_taps.push_back({gesture, Time::PreciseReal() + Gestures::kDoubleTapSeconds});
    }
  }

  // The second touch became a swipe or was cancelled, so the first tap goes back to waiting and is
  // reported as a simple tap once it is due.
  void StopFollowing(int finger) {
    for (WaitingTap& tap : m_taps) {
      tap.followed &= tap.gesture.finger != finger;
    }
  }

  std::map<int, Touch> m_touches;
  std::vector<WaitingTap> m_taps;
};

Recognizer& Shared() {
  static Recognizer recognizer;
  return recognizer;
}

}  // namespace

Event<const Gesture&>& Gestures::OnTouchStart() {
  return Shared().touch_start;
}

Event<const Gesture&>& Gestures::OnSwipe() {
  return Shared().swipe;
}

Event<const Gesture&>& Gestures::OnRelease() {
  return Shared().release;
}

Event<const Gesture&>& Gestures::OnSimpleTap() {
  return Shared().simple_tap;
}

Event<const Gesture&>& Gestures::OnDoubleTap() {
  return Shared().double_tap;
}

// Needs `Input::BeginFrame` to have run in this frame. Each event is tested at its own position,
// and wheel, key and text events are passed over.
void Gestures::Update(const Callback<bool(Vec2)>& is_over_control) {
  Shared().ReportDueTaps();
  for (const InputEvent& event : Input::Events()) {
    if (event.IsTouch()) {
      Shared().Handle(event, is_over_control(event.position));
    }
  }
}

}  // namespace lh
