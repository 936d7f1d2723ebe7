#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// The backdrop that the level-start window draws behind itself. It stays while that window is shown or waits under
/// another pop-up to come back, and goes by itself once that window is closed or replaced by any road, so that it
/// never stands alone over the home.
class UICurtain final : public UIWindow {
 public:
  /// The window that it stands behind, from now on.
  void StandBehind(Ref<UIWindow> window) { m_behind = window; }

 private:
  void OnUpdate() override;

  Ref<UIWindow> m_behind;
};

}  // namespace lh
