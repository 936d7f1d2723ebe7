#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// Asks the player for a name.
// TODO(cloud): the window and its layout.
class UIChangeName final : public UIWindow {};

}  // namespace lh
