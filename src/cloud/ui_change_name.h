#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// Asks the player for a name.
// TODO(cloud): the window and its layout.
class UIChangeName final : public UIWindow {
 public:
  /// Runs once the window has hidden after the player entered a name.
  // TODO(cloud): run it then.
  void SetOnFinish(Action action) { m_onFinish = std::move(action); }

 private:
  Action m_onFinish;
};

}  // namespace lh
