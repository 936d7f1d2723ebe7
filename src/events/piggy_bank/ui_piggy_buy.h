#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// Offers the piggy bank for sale once it is full enough.
class UIPiggyBuy final : public UIWindow {
  // TODO(events): the window and its layout.
};

}  // namespace lh
