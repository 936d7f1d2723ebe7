#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// Tells the player that the champion league is open.
class UIChampionTips final : public UIWindow {
  // TODO(events): the window and its layout.
};

}  // namespace lh
