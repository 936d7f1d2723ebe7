#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// The backdrop that stays behind the level-start window and the windows opened over it.
class UICurtain final : public UIWindow {
  // TODO(home_ui): the window and its layout; until then there is no backdrop to show.
};

}  // namespace lh
