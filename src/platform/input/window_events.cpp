/*
 * Translates SDL's events into the game's input and the loop's state. Each event goes to the
 * handler for its type, which converts window coordinates to the screen's and feeds `Input`, or
 * tells `Loop` about focus, pause and quitting. The mouse acts as finger 0, and fingers get small
 * indices in place of the system's ids. Before polling, SDL's text input is switched to match
 * whether a field is being edited.
 */
#include "platform/input/window_events.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <memory>

#include "platform/input/input.h"
#include "platform/scene/loop.h"
#include "platform/scene/screen.h"

namespace lh {
namespace {

struct KeyBinding {
  SDL_Keycode code;
  Key key;
  /// Whether holding it down counts again and again.
  bool repeats;
};

// Several codes may stand for one key, as both Enter keys do. Only keys that edit or step through
// text repeat while held; holding Escape counts once.
constexpr KeyBinding kKeyBindings[] = {
    {SDLK_ESCAPE, Key::Back, false},
    {SDLK_AC_BACK, Key::Back, false},
    {SDLK_RETURN, Key::Enter, false},
    {SDLK_KP_ENTER, Key::Enter, false},
    {SDLK_BACKSPACE, Key::Backspace, true},
    {SDLK_DELETE, Key::Delete, true},
    {SDLK_LEFT, Key::Left, true},
    {SDLK_RIGHT, Key::Right, true},
    {SDLK_HOME, Key::Home, false},
    {SDLK_END, Key::End, false},
    {SDLK_q, Key::Q, false},
};

/// The mouse is reported in the window's points, which on a dense screen are larger than pixels.
Vec2 MouseToScreen(Uint32 window_id, IVec2 point) {
  // The size known to `Screen` serves when the event's window cannot be found.
  IVec2 size = Screen::WindowSize();
  if (SDL_Window* window = SDL_GetWindowFromID(window_id)) {
    SDL_GetWindowSize(window, &size.x, &size.y);
  }
  // Passes on a share of the window: the point (400, 150) in a window of 800 by 600 becomes (0.5,
  // 0.25). Raising the size to at least 1 avoids a division by zero.
  return Screen::FromWindow(Vec2(point) / Vec2(glm::max(size, 1)));
}

void HandleMouseButton(const SDL_MouseButtonEvent& event) {
  // SDL also reports touches as mouse events under this id. `HandleFinger` already covers them,
  // and without this check they would count twice.
  if (event.button != SDL_BUTTON_LEFT || event.which == SDL_TOUCH_MOUSEID) {
    return;
  }
  const Vec2 position = MouseToScreen(event.windowID, {event.x, event.y});
  if (event.type == SDL_MOUSEBUTTONDOWN) {
    Input::Press(position);
  } else {
    Input::Release(position);
  }
}

void HandleMouseMotion(const SDL_MouseMotionEvent& event) {
  // The button check matters because finger 0 may also be a real finger: a mouse that merely
  // hovers would otherwise drag that touch along.
  if (event.which != SDL_TOUCH_MOUSEID && (event.state & SDL_BUTTON_LMASK) != 0) {
    Input::Move(MouseToScreen(event.windowID, {event.x, event.y}));
  }
}

void HandleWheel(const SDL_MouseWheelEvent& event) {
  IVec2 mouse{0};
  SDL_GetMouseState(&mouse.x, &mouse.y);
  Input::TurnWheel(MouseToScreen(event.windowID, mouse), {event.preciseX, event.preciseY});
}

/// The index of each finger that is down, by the system's name for it.
using FingerIndices = std::map<SDL_FingerID, int>;

// With fingers 0 and 1 down, lifting the first frees 0, and the next finger down gets it while the
// other keeps 1. So a lone new touch is finger 0, which `Input::PressPosition` looks for.
int LowestFreeIndex(const FingerIndices& fingers) {
  int index = 0;
  while (std::ranges::find(fingers, index, &FingerIndices::value_type::second) != fingers.end()) {
    ++index;
  }
  return index;
}

void HandleFinger(const SDL_TouchFingerEvent& event) {
  static FingerIndices fingers;
  if (SDL_GetTouchDeviceType(event.touchId) != SDL_TOUCH_DEVICE_DIRECT || event.touchId == SDL_MOUSE_TOUCHID) {
    return;  // a touchpad moves the mouse
  }
  // SDL gives touch positions as shares of the window already, so unlike the mouse's they need no
  // division.
  const Vec2 position = Screen::FromWindow({event.x, event.y});
  // A finger already in the map keeps its index; the free one worked out here is used only for a
  // new finger.
  const int finger = fingers.try_emplace(event.fingerId, LowestFreeIndex(fingers)).first->second;
  if (event.type == SDL_FINGERDOWN) {
    Input::Press(position, finger);
  } else if (event.type == SDL_FINGERMOTION) {
    Input::Move(position, finger);
  } else {
    Input::Release(position, finger);
    // Frees the index for the next touch. If the touch was cancelled meanwhile, the release above
    // finds nothing held and feeds no event.
    fingers.erase(event.fingerId);
  }
}

void Paste() {
  // SDL hands over ownership of the text, which must be given back with `SDL_free`.
  const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), &SDL_free);
  if (text) {
    Input::Type(text.get());
  }
}

void HandleKey(const SDL_KeyboardEvent& event) {
  // Control or the GUI key (Command on a Mac) with V pastes, but only while a field takes text.
  if (event.keysym.sym == SDLK_v && (event.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0 && Input::IsTyping()) {
    Paste();
  }
  for (const KeyBinding& binding : kKeyBindings) {
    if (binding.code == event.keysym.sym && (binding.repeats || event.repeat == 0)) {
      Input::PressKey(binding.key);
    }
  }
}

void HandleWindow(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      return Loop::SetFocused(true);
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // The release may go to another window and never arrive here, so open touches are ended now,
      // before the loop hears of the lost focus.
      Input::CancelTouches();
      return Loop::SetFocused(false);
    case SDL_WINDOWEVENT_MINIMIZED:
      return Loop::SetPaused(true);
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      return Loop::SetPaused(false);
    default:
      return;
  }
}

void Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return HandleMouseButton(event.button);
    case SDL_MOUSEMOTION:
      return HandleMouseMotion(event.motion);
    case SDL_MOUSEWHEEL:
      return HandleWheel(event.wheel);
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      return HandleFinger(event.tfinger);
    case SDL_KEYDOWN:
      return HandleKey(event.key);
    case SDL_TEXTINPUT:
      return Input::Type(event.text.text);
    case SDL_WINDOWEVENT:
      return HandleWindow(event.window);
    case SDL_QUIT:
      return Loop::Quit();
    default:
      return;
  }
}

/// Keeps input methods and on-screen keyboards away unless a field wants text.
void FollowTyping() {
  // SDL is called only on a change, not every time events are pumped.
  if (Input::IsTyping() == (SDL_IsTextInputActive() == SDL_TRUE)) {
    return;
  }
  if (Input::IsTyping()) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

}  // namespace

// Empties SDL's queue in one go. What it feeds reaches the game at the next `Input::BeginFrame`,
// so it should run before the frame that is to see it.
void PumpWindowEvents() {
  FollowTyping();
  for (SDL_Event event; SDL_PollEvent(&event) != 0;) {
    Handle(event);
  }
}

}  // namespace lh
