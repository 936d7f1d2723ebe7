#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "events/rewards/common_reward.h"
#include "events/setting_sail/setting_sail_setting.h"
#include "platform/core/ref.h"

namespace lh {

/// The sailing event of the weeks without the rocket: each level won in a row moves the boat on, up to 3, and every
/// level then starts with the boosters of the boat's place; a lost level sends it back to the start.
///
/// While a level runs the stored streak is 0 and `TmpProgress` holds it in memory: a win writes it back, a loss
/// clears both, and a level left by ending the game costs the streak.
class SettingSailManager : public Tracked {
 public:
  static inline Ref<SettingSailManager> instance;
  static constexpr std::string_view SETTING_SAIL_PROGRESS = "SettingSailProgress";
  static constexpr std::string_view SETTING_SAIL_TIME = "SettingSailTime";
  /// With the streak value: 1 once that value's report has gone out on this login day.
  static constexpr std::string_view BOAT_RANK = "boat_rank";
  static constexpr int kFullStreak = 3;

  /// The first one made becomes `instance` and reads the stored streak; a later one is left unset.
  SettingSailManager();

  /// The switch, the open level and a rocket that does not run; starts the week's countdown, which is only shown.
  void DetectActive();
  bool IsActive() const { return m_isActive; }
  /// Reads the stored streak again, and clears both effect flags.
  void Init();

  /// The boosters of a level started at the stored streak; none for a streak that the settings leave out.
  std::vector<CommonReward> GetReward();
  /// Reports one booster granted at a level's start.
  static void StatisticsItem(GameItem item);
  /// A level starts: the stored streak is 0 until it ends.
  void OnGameStart();

  /// The streak as shown; it stays in memory while a level runs, when the stored one is 0.
  int TmpProgress = 0;
  /// The boat moved on: the level-start window plays its advance once, and clears it.
  bool needPlayEffectOnUIStage = false;
  /// The same for the home panel's start button.
  bool needPlayEffectonHUD = false;

  /// Begins a new login day for the streak reports.
  void ResetStatistic();
  /// A level ends: a win moves the boat on, a loss sends it back.
  void OnGameEnd(bool win);

  int Progress() const;
  /// The boat's picture at a streak; a damaged save's streak beyond the full one shows the full boat.
  static std::string BoatSprite(int streak);
  void SetProgress(int progress);
  int GetProgress() const { return TmpProgress; }
  /// One more won level: the stored streak and the shown one rise, up to the full streak.
  void AddProgress();
  void ClearProgress();

 private:
  /// The settings' boosters of each streak, taken at first use.
  std::vector<SettingSailSetting::SettingSailConfig> m_rewards;
  bool m_isActive = false;
};

}  // namespace lh
