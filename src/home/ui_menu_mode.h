#pragma once

#include "framework/ui/ui_window.h"
#include "platform/scene/loop.h"

namespace lh {

/// The main window of the menu home: the list of levels.
// TODO(home): the list. Until then it says that the levels are not open, and offers to quit.
class UIMenuMode final : public UIWindow {
  void OnCreate() override {
    AddClickEvent("ButtonQuit", [] { Loop::Quit(); });
  }
};

}  // namespace lh
