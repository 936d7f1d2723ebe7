#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// Chooses the logo of a team being founded.
class UITeamLogo final : public UIWindow {
  // TODO(teams): team windows, group 4: the window and its layout.
};

}  // namespace lh
