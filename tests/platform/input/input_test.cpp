/*
 * Checks that raw presses become gestures and that window events reach the input and the loop. The
 * gesture tests feed touches in by hand, let time pass, and compare the reported gestures in order
 * as short texts. The input tests look at keys and SDL events frame by frame.
 */
#include "platform/input/input.h"

#include <SDL.h>
#include <fmt/format.h>

#include "platform/input/gestures.h"
#include "platform/input/window_events.h"
#include "platform/scene/loop.h"
#include "support/engine_test.h"

namespace lh {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class GesturesTest : public EngineTest, public Tracked {
 protected:
  GesturesTest() {
    Record(Gestures::OnTouchStart(), "start");
    Record(Gestures::OnSwipe(), "swipe");
    Record(Gestures::OnRelease(), "release");
    Record(Gestures::OnSimpleTap(), "tap");
    Record(Gestures::OnDoubleTap(), "double");
  }

  /// What is reported while that much time passes, as "name finger@x".
  std::vector<std::string> Within(float seconds) {
    RunSeconds(seconds);
    // Takes the reports out, so the next call returns only newer ones.
    return std::exchange(m_seen, {});
  }

 private:
  void Record(Event<const Gesture&>& event, std::string name) {
    event.Add(this, [this, name](const Gesture& gesture) {
      m_seen.push_back(fmt::format("{} {}@{}", name, gesture.finger, gesture.position.x));
    });
  }

  std::vector<std::string> m_seen;
};

TEST_F(GesturesTest, SimpleTapWaitsForTheDoubleTapTime) {
  Input::Press({100, 100});
  // A drift of 3 still counts as a tap, and the tap is reported where the finger was lifted.
  Input::Release({103, 100});
  EXPECT_THAT(Within(0.2f), ElementsAre("start 0@100", "release 0@103"));
  // The tap was held back at 0.2 s and is out by 0.3 s, once a second tap can no longer follow.
  EXPECT_THAT(Within(0.1f), ElementsAre("tap 0@103"));
  EXPECT_THAT(Within(1), IsEmpty());
}

TEST_F(GesturesTest, DoubleTapReplacesBothSimpleTaps) {
  Input::Tap({100, 100});
  Within(0.2f);
  Input::Press({105, 100});
  // The second press came in time, so the first tap is not reported while the finger is down, and
  // the double tap takes its place afterwards.
  EXPECT_THAT(Within(0.2f), ElementsAre("start 0@105"));
  Input::Release({105, 100});
  EXPECT_THAT(Within(1), ElementsAre("release 0@105", "double 0@105"));
}

TEST_F(GesturesTest, QuickTapsOnNeighbouringCellsStayTwoTaps) {
  Input::Tap({100, 100});
  Within(0.1f);
  // 70 apart is too far for a double tap, so both taps are reported singly, in order.
  Input::Tap({170, 100});
  EXPECT_THAT(Within(1), ElementsAre("start 0@170", "release 0@170", "tap 0@100", "tap 0@170"));
}

TEST_F(GesturesTest, SwipeIsNoTapEvenIfItComesBack) {
  Input::Tap({100, 100});
  Within(0.1f);
  Input::Press({100, 100});
  Input::Move({150, 100});
  // The earlier tap is still reported, since the second touch became a swipe and not a second tap.
  EXPECT_THAT(Within(0.5f), ElementsAre("start 0@100", "swipe 0@150", "tap 0@100"));
  // Ends where it began, yet no tap follows: once a swipe, the touch stays one. The last movement
  // is reported before the release.
  Input::Release({100, 100});
  EXPECT_THAT(Within(1), ElementsAre("swipe 0@100", "release 0@100"));
}

TEST_F(GesturesTest, FingersAreApartAndCancelledTouchesAreNoTaps) {
  // Moving or releasing a finger that was not pressed reports nothing.
  Input::Move({5, 5});
  Input::Release({5, 5});
  Input::Press({100, 100});
  Input::Press({300, 100}, 1);
  Input::Release({300, 100}, 1);
  // Finger 0 is still down and gets a release but no tap, while finger 1 was lifted before and
  // keeps its tap.
  Input::CancelTouches();
  EXPECT_THAT(Within(1), ElementsAre("start 0@100", "start 1@300", "release 1@300", "release 0@100", "tap 1@300"));
}

using InputTest = EngineTest;

TEST_F(InputTest, KeyIsDownForOneFrameAndLettersAreNotKeysWhileTyping) {
  Input::PressKey(Key::Q);
  // A key pressed now counts from the next frame on.
  EXPECT_FALSE(Input::WentDown(Key::Q));
  RunFrames();
  EXPECT_TRUE(Input::WentDown(Key::Q));
  Input::SetTyping(true);
  EXPECT_FALSE(Input::WentDown(Key::Q));
  Input::SetTyping(false);
  RunFrames();
  EXPECT_FALSE(Input::WentDown(Key::Q));
}

TEST_F(InputTest, WindowEventsReachInputAndTheLoop) {
  ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0);
  const auto send = [](SDL_Event event) {
    SDL_PushEvent(&event);
    PumpWindowEvents();
    RunFrames();
  };
  const auto window_event = [](Uint8 what) {
    SDL_Event event{.type = SDL_WINDOWEVENT};
    event.window.event = what;
    return event;
  };

  SDL_Event click{.type = SDL_MOUSEBUTTONDOWN};
  click.button.button = SDL_BUTTON_LEFT;
  click.button.x = 320;
  click.button.y = 180;
  send(click);
  // SDL counts y downwards from the top and the input upwards from the bottom, so 180 becomes 540,
  // the two adding up to a height of 720.
  EXPECT_EQ(Input::PressPosition(), Vec2(320, 540));

  // The button from the click above is still held, and losing the focus cancels that touch.
  send(window_event(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_FALSE(Loop::IsFocused());
  EXPECT_THAT(Input::Events(), ElementsAre(testing::Field(&InputEvent::kind, InputEvent::Kind::Cancel)));

  SDL_Event escape{.type = SDL_KEYDOWN};
  escape.key.keysym.sym = SDLK_ESCAPE;
  send(escape);
  EXPECT_TRUE(Input::WentDown(Key::Back));
  // SDL marks key events that come from holding a key as repeats; these must not count as new
  // presses.
  escape.key.repeat = 1;
  send(escape);
  EXPECT_FALSE(Input::WentDown(Key::Back));

  send(window_event(SDL_WINDOWEVENT_MINIMIZED));
  EXPECT_TRUE(Loop::IsPaused());
  send({.type = SDL_QUIT});
  EXPECT_TRUE(Loop::IsQuitting());
  SDL_Quit();
}

}  // namespace
}  // namespace lh
