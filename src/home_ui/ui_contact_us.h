#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// The support window.
class UIContactUs final : public UIWindow {
 public:
  // TODO(home_ui): the window and its layout; prepare and open the support e-mail.
  void OnClickSubmit() {}
};

}  // namespace lh
