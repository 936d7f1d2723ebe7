#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace lh {

/// The keys that mean something to the game. `Back` is Escape on a keyboard.
enum class Key { Back, Enter, Backspace, Delete, Left, Right, Home, End, Q };

/// One thing that the player did.
struct InputEvent {
  /// `Cancel` ends a touch that the player did not finish, as when the window loses the focus.
  enum class Kind { Press, Move, Release, Cancel, Wheel, Key, Text };

  bool IsTouch() const { return kind != Kind::Wheel && kind != Kind::Key && kind != Kind::Text; }

  Kind kind = Kind::Press;
  /// 0 for the mouse and for the first finger down.
  int finger = 0;
  /// In screen pixels from the bottom left corner.
  Vec2 position{0};
  /// Notches of the wheel, to the right and away from the player.
  Vec2 wheel{0};
  Key key = Key::Back;
  std::string text{};
};

/// What the player does with fingers, mouse and keys. The window, the driver and tests all feed it the same way, and
/// what is fed shows in the next frame, for that one frame. The mouse is a finger while its left button is held.
class Input {
 public:
  // This frame's input

  /// In the order they happened. Every touch is a press, any number of moves, and a release or cancel.
  static const std::vector<InputEvent>& Events();
  /// Letter keys do not count while the player types into a field.
  static bool WentDown(Key key);
  /// Takes the key's presses out of this frame's input, for whatever stands in front of the game; true if it went
  /// down. Nobody later in the frame sees it go down.
  static bool Take(Key key);
  /// Where the first finger went down, if it did.
  static std::optional<Vec2> PressPosition();

  // Feeding

  static void Press(Vec2 position, int finger = 0);
  static void Move(Vec2 position, int finger = 0);
  static void Release(Vec2 position, int finger = 0);
  /// A press and its release.
  static void Tap(Vec2 position);
  static void CancelTouches();
  static void TurnWheel(Vec2 position, Vec2 notches);
  static void PressKey(Key key);
  /// UTF-8 text for the field that is being edited.
  static void Type(std::string text);

  /// How far a finger may stray, in pixels, before its touch is a drag instead of a tap.
  static float DragThreshold();

  /// Whether a field is taking text, for which a device may show its keyboard.
  static bool IsTyping();
  static void SetTyping(bool typing);

  /// Makes what was fed since the last call this frame's input; for the engine.
  static void BeginFrame();
};

}  // namespace lh
