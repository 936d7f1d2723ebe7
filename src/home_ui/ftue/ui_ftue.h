#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// The overlay through which the tutorial speaks and points.
// TODO(home_ui): present the steps.
class UIFtue final : public UIWindow {};

}  // namespace lh
