#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// The rewards of a battle pass that has ended.
class UIBattlePassEnd final : public UIWindow {
  // TODO(events): the window and its layout.
};

}  // namespace lh
