#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// Tells the player that the level is won.
class UILevelPassEffect final : public UIWindow {
 public:
  // TODO(level_ui): the window and its layout.
};

}  // namespace lh
