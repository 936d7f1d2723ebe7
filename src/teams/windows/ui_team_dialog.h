#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// The team window of a member: the team's messages, its members and the leaderboards.
class UITeamDialog final : public UIWindow {
  // TODO(teams): the member's windows, group 5: the window and its layout.
};

}  // namespace lh
