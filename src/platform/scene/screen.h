#pragma once

#include "platform/core/event.h"
#include "platform/core/math.h"

namespace lh {

/// The size of the picture in pixels, with or without a window: 1280 by 720 unless set. Screen positions count from
/// the bottom left corner, y up.
///
/// The game lays out screens from 4:3 to 21:9. A window of another shape shows the picture of the nearest of those
/// shapes in its middle, with bars above and below it or at its sides.
class Screen {
 public:
  static constexpr float kNarrowest = 4.0f / 3.0f;
  static constexpr float kWidest = 21.0f / 9.0f;

  static IVec2 Size();
  static int Width() { return Size().x; }
  static int Height() { return Size().y; }
  static float Aspect() { return static_cast<float>(Width()) / static_cast<float>(Height()); }

  /// A picture that fills its window, at least one pixel each way.
  static void SetSize(IVec2 size);
  /// The largest picture of a shape that the game lays out within a window of that many pixels, in its middle.
  static void FitInWindow(IVec2 window);
  static Event<>& OnResize();

  /// The window's size in pixels, and where in it the picture's bottom left corner stands.
  static IVec2 WindowSize();
  static IVec2 Origin();
  /// A point of the window, given as shares of its size from its top left corner, on the screen.
  static Vec2 FromWindow(Vec2 share);
};

}  // namespace lh
