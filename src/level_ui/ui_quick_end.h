#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// Lets the player skip the end of a won level.
class UIQuickEnd final : public UIWindow {
 public:
  // TODO(level_ui): the window and its layout.
};

}  // namespace lh
