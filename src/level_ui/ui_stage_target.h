#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// Shows the targets of a level as it opens; a tap ends the start wait.
class UIStageTarget final : public UIWindow {
 public:
  // TODO(level_ui): the window and its layout.
};

}  // namespace lh
