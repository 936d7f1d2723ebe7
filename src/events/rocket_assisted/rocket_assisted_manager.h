#pragma once

#include <string_view>
#include <vector>

#include "events/rewards/common_reward.h"
#include "platform/core/ref.h"

namespace lh {

/// The rocket event of every other week, in which a streak of won levels, up to five, brings items onto the board
/// at each level's start; a lost level ends the streak.
///
/// While a level runs the stored streak is 0 and `TmpProgress` holds it in memory: a win writes it back, a loss
/// clears both, and a level left by ending the game costs the streak.
class RocketAssistedManager : public Tracked {
 public:
  static inline Ref<RocketAssistedManager> instance;
  static constexpr std::string_view ROCKET_ASSISTED_TIME = "RocketAssistedTime";
  static constexpr std::string_view ROCKET_ASSISTED_PROGRESS = "RocketAssistedProgress";
  /// Levels won in a row while the streak was already full.
  static constexpr std::string_view KEY_MAX_ENERGY_PASS_COUNT = "RAMaxEnergyOncePassCount";
  /// With the streak value: 1 once that value's report has gone out on this login day.
  static constexpr std::string_view KEY_RANK_SENT = "rocket_rank";
  static constexpr int kFullStreak = 5;

  RocketAssistedManager();

  /// The switch, the open level and the event's week; starts the week's countdown.
  void DetectActive();
  bool IsActive() const { return m_isActive; }

  /// The items of a level started at the stored streak; none for a streak that the settings leave out.
  std::vector<CommonReward> GetReward();
  /// Reports one item unit granted at a level's start.
  static void StatisticsItem(GameItem item);
  /// A level starts: the stored streak is 0 until it ends.
  void OnGameStart();
  /// A level ends: a win raises the streak, a loss ends it.
  void OnGameEnd(bool win);

  /// The streak as shown; it stays in memory while a level runs, when the stored one is 0.
  int TmpProgress = 0;
  /// The streak that the last loss took away; the level-start window counts down from it.
  int LosedProgress = 0;
  /// The streak rose: the level-start window plays its advance once, and clears it.
  bool needPlayEffectOnUIStage = false;
  /// The extra-steps window shows the event's tip.
  bool ShowTipOnUI = true;

  /// Begins a new login day for the streak reports.
  void ResetStatistic();
  /// Reports that the player kept the streak by buying moves after the warning.
  void TipOnUIStatistic();

  /// Reads the stored streak again.
  void Init();
  int Progress() const;
  void SetProgress(int progress);
  int maxEnergyOncePassCount() const;
  void SetMaxEnergyOncePassCount(int count);
  int GetProgress() const { return TmpProgress; }
  /// One more won level: the stored streak and the shown one rise, up to the full streak.
  void AddProgress();
  /// A loss that keeps the count of wins at the full streak.
  void ClearProgress();

 private:
  void CountWinAtFullStreak();

  static std::vector<CommonReward> RewardsOf(int streak);

  bool m_isActive = false;
};

}  // namespace lh
