#pragma once

#include <string>
#include <utility>

#include "framework/ui/ui_window.h"
#include "shell/data/game_item.h"
#include "shell/data/local_user.h"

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
  // TODO(events): add the gems to what is to be shown; until the reward window exists they are only credited.
  GameRewardManager& AppendMoney(int count, const std::string& source) {
    LocalUser::Current().AddMoney(count, source);
    return *this;
  }
  // TODO(events): credit the item, and add it to what is to be shown.
  GameRewardManager& AppendItem(GameItem /*item*/, int /*count*/, int /*timeLimit*/, const std::string& /*source*/) {
    return *this;
  }
  /// Runs once when the reward window has been closed, or at once when it shows nothing.
  GameRewardManager& OnAllComplete(Action then) {
    m_onAllComplete = std::move(then);
    return *this;
  }
  // TODO(events): the reward window; until it exists it shows nothing and is done at once.
  void Show(WindowMode /*mode*/) {
    if (m_onAllComplete) {
      std::exchange(m_onAllComplete, {})();
    }
  }

 private:
  Action m_onAllComplete;
};

}  // namespace lh
