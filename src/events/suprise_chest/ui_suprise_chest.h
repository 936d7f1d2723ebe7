#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// Shows what the chest of a won level held.
class UISupriseChest final : public UIWindow {
 public:
  // TODO(events): the window and its layout.
};

}  // namespace lh
