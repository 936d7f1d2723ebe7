#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// Leads on to the next room, once every room is decorated.
class UINextRoom final : public UIWindow {
  // TODO(home): the window and its layout.
};

}  // namespace lh
