#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// How the piggy bank fills and opens.
class UIPiggyInfo final : public UIWindow {
  // TODO(events): the window and its layout.
};

}  // namespace lh
