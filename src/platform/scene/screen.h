#pragma once

#include "platform/core/event.h"
#include "platform/core/math.h"

namespace lh {

/// The size of the picture in pixels, with or without a window: 1280 by 720 unless set. Screen positions count from
/// the bottom left corner, y up.
class Screen {
 public:
  static IVec2 Size();
  static int Width() { return Size().x; }
  static int Height() { return Size().y; }
  static float Aspect() { return static_cast<float>(Width()) / static_cast<float>(Height()); }

  /// At least one pixel each way.
  static void SetSize(IVec2 size);
  static Event<>& OnResize();
};

}  // namespace lh
