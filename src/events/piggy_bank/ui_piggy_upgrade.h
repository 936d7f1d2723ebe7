#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// Shows the next, bigger piggy after one was bought.
class UIPiggyUpgrade final : public UIWindow {
  // TODO(events): the window and its layout.
};

}  // namespace lh
