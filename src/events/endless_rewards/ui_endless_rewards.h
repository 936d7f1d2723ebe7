#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// The endless chain of rewards.
class UIEndlessRewards final : public UIWindow {
  // TODO(events): the window and its layout.
};

}  // namespace lh
