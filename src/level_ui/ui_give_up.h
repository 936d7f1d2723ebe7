#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// Asks before the player gives a level up.
class UIGiveUp final : public UIWindow {
 public:
  // TODO(level_ui): the window and its layout.
};

}  // namespace lh
