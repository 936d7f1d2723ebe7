#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// The reward of each day of the week.
class UIDailyReward final : public UIWindow {
  // TODO(events): the window and its layout.
};

}  // namespace lh
