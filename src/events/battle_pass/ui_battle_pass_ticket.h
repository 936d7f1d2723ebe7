#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// Sells the pass's paid track, at home or in a level.
class UIBattlePassTicket final : public UIWindow {
  // TODO(events): the window and its layout.
};

}  // namespace lh
