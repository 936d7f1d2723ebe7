#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// How the champion league works.
class UIChampionHelp final : public UIWindow {
  // TODO(events): the window and its layout.
};

}  // namespace lh
