#pragma once

#include "framework/ui/ui_window.h"
#include "platform/core/math.h"

namespace lh {

/// Offers extra steps when a level runs out of them.
class UIAddStep final : public UIWindow {
 public:
  // TODO(level_ui): the window and its layout.
  /// The world position of the button that buys steps.
  Vec3 AddStepBtnPos{};
};

}  // namespace lh
