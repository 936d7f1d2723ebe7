#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// Shows what a won level paid, and leads home or on to the next level.
class UIGameWin final : public UIWindow {
 public:
  // TODO(level_ui): the window and its layout.
};

}  // namespace lh
