/*
 * Collects what the player does and hands it out one frame at a time. Feeding appends to one list,
 * while the game reads another; `BeginFrame` moves the first into the second. The map of held
 * fingers outlives the frames and keeps every touch well formed: no move or release without a
 * press, and no second press without an end to the first.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <map>
#include <utility>

#include "platform/scene/screen.h"

namespace lh {
namespace {

using Kind = InputEvent::Kind;

// On a screen 1920 pixels high this gives 30 pixels.
constexpr float kDragThresholdOfScreenHeight = 1.0f / 64;

struct InputState {
  std::vector<InputEvent> fed;
  std::vector<InputEvent> current;
  /// The fingers that are down once all of `fed` has happened, and where.
  std::map<int, Vec2> held;
  bool typing = false;
};

InputState& Shared() {
  static InputState state;
  return state;
}

// Does nothing for a finger that is not held, so a touch ends only once. The event carries the
// finger's last known position.
void EndTouch(Kind how, int finger) {
  InputState& state = Shared();
  if (const auto touch = state.held.extract(finger)) {
    state.fed.push_back({.kind = how, .finger = finger, .position = touch.mapped()});
  }
}

}  // namespace

const std::vector<InputEvent>& Input::Events() {
  return Shared().current;
}

// Q is the only letter among the keys; the others still count during typing, since they also edit
// the field or leave it.
bool Input::WentDown(Key key) {
  if (key == Key::Q && IsTyping()) {
    return false;
  }
  return std::ranges::any_of(Events(), [key](const InputEvent& e) { return e.kind == Kind::Key && e.key == key; });
}

bool Input::Take(Key key) {
  const auto is_key = [key](const InputEvent& e) { return e.kind == Kind::Key && e.key == key; };
  return std::erase_if(Shared().current, is_key) > 0;
}

std::optional<Vec2> Input::PressPosition() {
  for (const InputEvent& event : Events()) {
    if (event.kind == Kind::Press && event.finger == 0) {
      return event.position;
    }
  }
  return std::nullopt;
}

void Input::Press(Vec2 position, int finger) {
  EndTouch(Kind::Cancel, finger);  // its release may have been lost
  Shared().held[finger] = position;
  Shared().fed.push_back({.kind = Kind::Press, .finger = finger, .position = position});
}

// A finger that is not down has no touch to move, and an unchanged position is no news.
void Input::Move(Vec2 position, int finger) {
  InputState& state = Shared();
  const auto touch = state.held.find(finger);
  if (touch == state.held.end() || touch->second == position) {
    return;
  }
  touch->second = position;

  // A mouse reports many times a frame; only the last place matters.
  if (!state.fed.empty() && state.fed.back().kind == Kind::Move && state.fed.back().finger == finger) {
    // Only a move directly before this one is replaced. After a press, or a move of another
    // finger, a new event is added and the order stays true.
    state.fed.pop_back();
  }
  state.fed.push_back({.kind = Kind::Move, .finger = finger, .position = position});
}

void Input::Release(Vec2 position, int finger) {
  // `EndTouch` reports the position in `held`, so the last place has to be entered there first. If
  // it differs from the one before, a move precedes the release.
  Move(position, finger);
  EndTouch(Kind::Release, finger);
}

void Input::Tap(Vec2 position) {
  Press(position);
  Release(position);
}

void Input::CancelTouches() {
  // Each call removes the finger from the map, so the loop must take the first one afresh every
  // time.
  while (!Shared().held.empty()) {
    EndTouch(Kind::Cancel, Shared().held.begin()->first);
  }
}

void Input::TurnWheel(Vec2 position, Vec2 notches) {
  Shared().fed.push_back({.kind = Kind::Wheel, .position = position, .wheel = notches});
}

void Input::PressKey(Key key) {
  Shared().fed.push_back({.kind = Kind::Key, .key = key});
}

void Input::Type(std::string text) {
  Shared().fed.push_back({.kind = Kind::Text, .text = std::move(text)});
}

float Input::DragThreshold() {
  return static_cast<float>(Screen::Height()) * kDragThresholdOfScreenHeight;
}

bool Input::IsTyping() {
  return Shared().typing;
}

void Input::SetTyping(bool typing) {
  Shared().typing = typing;
}

// The old events are replaced even when nothing new was fed, so none lasts for a second frame.
// Held fingers stay, as a touch may span many frames.
void Input::BeginFrame() {
  Shared().current = std::exchange(Shared().fed, {});
}

}  // namespace lh
