#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// The lucky-draw wheel.
class UILuckyDraw final : public UIWindow {
  // TODO(events): the window and its layout.
};

}  // namespace lh
