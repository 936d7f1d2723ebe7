#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// Shows what a won level put into the piggy bank.
class UIPiggyGame final : public UIWindow {
 public:
  // TODO(events): the window and its layout.
};

}  // namespace lh
