#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// The lives that team mates have sent, to take one by one.
class UITeamLives final : public UIWindow {
  // TODO(teams): the member's windows, group 5: the window and its layout.
};

}  // namespace lh
