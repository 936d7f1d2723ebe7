#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// Finds a team by its whole name, for a player without one.
class UITeamSearch final : public UIWindow {
  // TODO(teams): team windows, group 4: the window and its layout.
};

}  // namespace lh
