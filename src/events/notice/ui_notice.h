#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// Shows the announcement that a remote flag carries.
class UINotice final : public UIWindow {
 public:
  // TODO(events): show a notice that the player has not seen.
  void TryShow() {}
};

}  // namespace lh
