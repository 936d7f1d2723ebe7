#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// Welcomes a player back with a reward.
class UIReturnReward final : public UIWindow {
  // TODO(events): the window and its layout.
};

}  // namespace lh
