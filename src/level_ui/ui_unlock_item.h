#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// Hands out a booster that has just unlocked, as a free item for a while.
class UIUnlockItem final : public UIWindow {
 public:
  /// Readies the window for the booster of that unlock; false when its gift was taken already.
  // TODO(level_ui): the window, its layout and the stored gifts.
  bool PrepareItem(int /*index*/) { return false; }
};

}  // namespace lh
