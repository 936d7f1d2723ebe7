#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// The leader's editor of the team's description, type and entry level.
class UITeamEdit final : public UIWindow {
  // TODO(teams): team windows, group 4: the window and its layout.
};

}  // namespace lh
