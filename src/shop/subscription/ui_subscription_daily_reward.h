#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// The subscriber's reward of the day.
class UISubscriptionDailyReward final : public UIWindow {
  // TODO(shop): the window and its layout.
};

}  // namespace lh
