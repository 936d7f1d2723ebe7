#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// The level treasure's progress and prizes.
class UILevelTreasure final : public UIWindow {
  // TODO(events): the window and its layout.
};

}  // namespace lh
