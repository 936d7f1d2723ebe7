#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// Lets the player skip the bonus of a won level, in which the steps left turn into special pieces.
class UIQuickEnd final : public UIWindow {
 private:
  void OnCreate() override;
  void OnShowOver() override;
};

}  // namespace lh
