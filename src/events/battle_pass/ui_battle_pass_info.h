#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// What the paid track of the pass gives.
class UIBattlePassInfo final : public UIWindow {
  // TODO(events): the window and its layout.
};

}  // namespace lh
