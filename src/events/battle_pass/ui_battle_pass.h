#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// The battle pass's levels and rewards.
class UIBattlePass final : public UIWindow {
 public:
  // TODO(events): the window and its layout; the effect of a risen level at its next showing.
  void SetLevelUpEffect() {}
};

}  // namespace lh
