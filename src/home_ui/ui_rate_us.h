#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// Asks the player to rate the game.
class UIRateUs final : public UIWindow {
  // TODO(home_ui): the window and its layout.
};

}  // namespace lh
