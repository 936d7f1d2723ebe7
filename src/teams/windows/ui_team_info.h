#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// One team in detail with its members, and the way to join it.
class UITeamInfo final : public UIWindow {
  // TODO(teams): team windows, group 4: the window and its layout.
};

}  // namespace lh
