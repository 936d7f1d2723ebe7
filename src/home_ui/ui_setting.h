#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// The settings window.
class UISetting final : public UIWindow {
 public:
  // TODO(home_ui): the window and its layout; show the sound and music switches on its buttons.
  void RefreshBtn() {}
};

}  // namespace lh
