#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// The right panel of a level: the boosters to use on the board.
class UIGameRight final : public UIWindow {
 public:
  // TODO(level_ui): the panel and its layout; locking the boosters, and arming one.
  void OnPlayingState() {}
  void OnNotPlayingState() {}
  /// False disarms the booster in use.
  void OnUseItem(bool /*use*/) {}
};

}  // namespace lh
