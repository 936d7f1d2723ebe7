#pragma once

#include <vector>

#include "events/rewards/common_reward.h"
#include "platform/core/ref.h"

namespace lh {

/// The rocket event, in which a streak of wins earns rewards.
class RocketAssistedManager : public Tracked {
 public:
  static inline Ref<RocketAssistedManager> instance;

  RocketAssistedManager() {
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

  // TODO(events): begin a new day.
  void ResetStatistic() {}
  // TODO(events): a win raises the streak, a loss ends it.
  void OnGameEnd(bool /*win*/) {}
  /// The extra-steps window shows the event's tip.
  bool ShowTipOnUI = true;
  // TODO(events): report that the player kept the streak by buying moves.
  void TipOnUIStatistic() {}
};

}  // namespace lh
