#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// The piggy bank's gems, to break it open.
class UIPiggyBank final : public UIWindow {
  // TODO(events): the window and its layout.
};

}  // namespace lh
