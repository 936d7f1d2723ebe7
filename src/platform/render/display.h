#pragma once

#include <stdexcept>
#include <string>

namespace lh {

/// There is nothing to draw on. The message is one line, fit to show to the player.
class DisplayError final : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The game's window and its OpenGL ES 3 context. Tests and the driver open no window: they get an unseen context the
/// first time they ask for a picture.
///
/// Nothing here is ever shut down. The system takes the window back when the process ends, and unloading the graphics
/// driver before that would make the leak checker blame us for the driver's own memory.
class Display {
 public:
  static constexpr int kStencilBits = 8;

  /// Opens the resizable window, its size given in desktop points and reduced to fit the desktop, and sets `Screen`
  /// to its size in pixels. Throws `DisplayError` if there is no display or no OpenGL ES 3.
  static void OpenWindow(const std::string& title, int width, int height);
  static bool HasWindow();
  /// Whether there is a window and it is not minimised.
  static bool IsVisible();

  /// Makes sure that there is a context, starting an unseen one if no window is open. Throws `DisplayError`.
  static void RequireContext();
  static bool HasContext();

  /// Brings `Screen` in line with the window, if there is one. Called at the start of every frame.
  static void UpdateScreenSize();
  /// Pixels for each desktop point, the unit in which the mouse is reported: above 1 on a high-density screen.
  static float PixelsPerPoint();

  /// Shows what was drawn to the window.
  static void Present();
};

}  // namespace lh
