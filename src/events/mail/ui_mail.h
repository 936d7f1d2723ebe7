#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// Shows the mail that waits, one letter at a time.
class UIMail final : public UIWindow {
  // TODO(events): the window and its layout.
};

}  // namespace lh
