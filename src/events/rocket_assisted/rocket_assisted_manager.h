#pragma once

#include <string_view>
#include <vector>

#include "events/rewards/common_reward.h"
#include "platform/core/ref.h"

namespace lh {

/// The rocket event of every other week, in which a streak of won levels, up to five, brings items onto the board
/// at each level's start; a lost level ends the streak.
class RocketAssistedManager : public Tracked {
 public:
  static inline Ref<RocketAssistedManager> instance;
  static constexpr std::string_view ROCKET_ASSISTED_TIME = "RocketAssistedTime";
  static constexpr std::string_view ROCKET_ASSISTED_PROGRESS = "RocketAssistedProgress";
  static constexpr int kFullStreak = 5;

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

  /// The streak as shown; it stays in memory while a level runs, when the stored one is 0.
  int TmpProgress = 0;
  /// The streak that the last loss took away; the level-start window counts down from it.
  int LosedProgress = 0;
  /// The streak rose: the level-start window plays its advance once, and clears it.
  bool needPlayEffectOnUIStage = false;

  // TODO(events): begin a new day.
  void ResetStatistic() {}
  // TODO(events): a win raises the streak, a loss ends it.
  void OnGameEnd(bool /*win*/) {}
  /// The extra-steps window shows the event's tip.
  bool ShowTipOnUI = true;
  // TODO(events): report that the player kept the streak by buying moves.
  void TipOnUIStatistic() {}

  // TODO(events): the stored streak, its steps, and the wins at the full streak.
  void Init();
  int Progress() const;
  void SetProgress(int progress);
  int maxEnergyOncePassCount() const;
  void SetMaxEnergyOncePassCount(int count);
  int GetProgress() const { return TmpProgress; }
  void AddProgress();
  void ClearProgress();
};

}  // namespace lh
