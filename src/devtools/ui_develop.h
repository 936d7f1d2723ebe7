#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// The developers' panel.
// TODO(devtools): the tools; its layout only says that there are none.
class UIDevelop final : public UIWindow {};

}  // namespace lh
