#pragma once

#include <string>

#include "framework/ui/ui_window.h"

namespace lh {

/// Credits rewards at once, and shows what has gathered in the reward window.
class GameRewardManager : public Tracked {
 public:
  /// The first one that was made.
  static inline Ref<GameRewardManager> Instance;

  GameRewardManager() {
    if (!Instance) {
      Instance = this;
    }
  }

  // TODO(events): credit the coins, and add them to what is to be shown.
  GameRewardManager& AppendCoins(int /*count*/, const std::string& /*source*/) { return *this; }
  // TODO(events): the reward window.
  void Show(WindowMode /*mode*/) {}
  // TODO(events): the window that shows what was credited.
  Ref<UIWindow> GetRewardWindow() { return {}; }
};

}  // namespace lh
