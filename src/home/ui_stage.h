#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// The window through which every level is entered.
class UIStage final : public UIWindow {
 public:
  // TODO(home): the window and its layout; pop it for the next level, or for a retry.
  void PopStageInfo(bool /*isRetry*/) {}

  bool isRetry = false;
};

}  // namespace lh
