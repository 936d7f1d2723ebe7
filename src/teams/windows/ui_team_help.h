#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// Invites the player to join a team.
class UITeamHelp final : public UIWindow {
  // TODO(teams): team windows, group 4: the window and its layout.
};

}  // namespace lh
