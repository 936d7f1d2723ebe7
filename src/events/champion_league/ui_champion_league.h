#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// The champion league's ranking and its rewards.
class UIChampionLeague final : public UIWindow {
  // TODO(events): the window and its layout.
};

}  // namespace lh
