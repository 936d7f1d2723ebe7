#pragma once

#include <vector>

#include "events/rewards/common_reward.h"
#include "platform/core/ref.h"

namespace lh {

/// The sailing event, in which a streak of wins moves a ship.
class SettingSailManager : public Tracked {
 public:
  static inline Ref<SettingSailManager> instance;

  SettingSailManager() {
    if (!instance) {
      instance = this;
    }
  }

  // TODO(events): the gate, and the player's progress.
  void DetectActive() {}
  bool IsActive() const { return false; }

  // TODO(events): the rewards of the current streak, their statistics, and holding the streak while a level runs.
  std::vector<CommonReward> GetReward() const { return {}; }
  void StatisticsItem(GameItem /*item*/) {}
  void OnGameStart() {}

  /// Won in this run of levels, and lost with a level.
  int TmpProgress = 0;
  /// The start button glows once for progress made away from the home.
  bool needPlayEffectonHUD = false;

  // TODO(events): begin a new day.
  void ResetStatistic() {}
  // TODO(events): a win moves the ship on, a loss sends it back.
  void OnGameEnd(bool /*win*/) {}
};

}  // namespace lh
