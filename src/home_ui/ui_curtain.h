#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// The backdrop that the level-start window draws behind itself. It has no behaviour of its own.
class UICurtain final : public UIWindow {};

}  // namespace lh
