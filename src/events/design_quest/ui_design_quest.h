#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// The design quest's tasks and their rewards.
class UIDesignQuest final : public UIWindow {
  // TODO(events): the window and its layout.
};

}  // namespace lh
