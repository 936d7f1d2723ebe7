#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// The player's own team, with leaving it and, for its leader, the way to edit it.
class UITeamAbout final : public UIWindow {
  // TODO(teams): team windows, group 4: the window and its layout.
};

}  // namespace lh
