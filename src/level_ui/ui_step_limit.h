#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// Tells the player that the steps ran out, with what a live event would lose.
class UIStepLimit final : public UIWindow {
 public:
  // TODO(level_ui): the window and its layout.
  /// Shows the board of the live event.
  bool m_showBoard = false;
};

}  // namespace lh
