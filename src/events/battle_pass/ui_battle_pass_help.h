#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// How the battle pass works.
class UIBattlePassHelp final : public UIWindow {
  // TODO(events): the window and its layout.
};

}  // namespace lh
