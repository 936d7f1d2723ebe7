#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// The list of one chapter's rooms.
// TODO(home): the window and its layout.
class UIMyHome final : public UIWindow {};

}  // namespace lh
