#pragma once

#include <string_view>
#include <vector>

#include "events/rewards/common_reward.h"
#include "events/setting_sail/setting_sail_setting.h"
#include "platform/core/ref.h"

namespace lh {

/// The sailing event of the weeks without the rocket: each level won in a row moves the boat on, up to 3, and every
/// level then starts with the boosters of the boat's place; a lost level sends it back to the start.
class SettingSailManager : public Tracked {
 public:
  static inline Ref<SettingSailManager> instance;
  static constexpr std::string_view SETTING_SAIL_PROGRESS = "SettingSailProgress";
  static constexpr std::string_view SETTING_SAIL_TIME = "SettingSailTime";
  static constexpr std::string_view BOAT_RANK = "boat_rank";
  static constexpr int kFullStreak = 3;

  SettingSailManager() {
    if (!instance) {
      instance = this;
    }
  }

  // TODO(events): the gate, and the player's progress.
  void DetectActive() {}
  bool IsActive() const { return m_isActive; }
  void Init();

  // TODO(events): the rewards of the current streak, their statistics, and holding the streak while a level runs.
  std::vector<CommonReward> GetReward() const { return {}; }
  static void StatisticsItem(GameItem /*item*/) {}
  void OnGameStart() {}

  /// The streak as shown; it stays in memory while a level runs, when the stored one is 0.
  int TmpProgress = 0;
  /// The boat moved on: the level-start window plays its advance once, and clears it.
  bool needPlayEffectOnUIStage = false;
  /// The same for the home panel's start button.
  bool needPlayEffectonHUD = false;

  // TODO(events): begin a new day.
  void ResetStatistic() {}
  // TODO(events): a win moves the ship on, a loss sends it back.
  void OnGameEnd(bool /*win*/) {}

  // TODO(events): the stored streak and its steps.
  int Progress() const;
  void SetProgress(int progress);
  int GetProgress() const { return TmpProgress; }
  void AddProgress();
  void ClearProgress();

 private:
  /// The settings' boosters of each streak, taken at first use.
  std::vector<SettingSailSetting::SettingSailConfig> m_rewards;
  bool m_isActive = false;
};

}  // namespace lh
