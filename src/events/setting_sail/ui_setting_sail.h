#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// The setting-sail voyage and its prizes.
class UISettingSail final : public UIWindow {
  // TODO(events): the window and its layout.
};

}  // namespace lh
