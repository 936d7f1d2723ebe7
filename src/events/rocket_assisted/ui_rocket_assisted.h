#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// The rocket event's streak, its rewards and the week's time left.
class UIRocketAssisted final : public UIWindow {
  // TODO(events): the window and its layout.
};

}  // namespace lh
