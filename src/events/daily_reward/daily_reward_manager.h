#pragma once

#include <array>
#include <string_view>

#include "events/rewards/common_reward.h"
#include "platform/core/enum_names.h"
#include "platform/core/ref.h"

namespace lh {

/// The step of today's daily reward.
LH_ENUM(UIDailyRewardFlow, Normal, Ads, FinalReward, End);

/// The reward for each day of playing: a box a day drawn from a table, a second one for an ad, and a week of days in a
/// row that ends in a final gift.
class DailyRewardManager : public Tracked {
 public:
  static inline Ref<DailyRewardManager> instance;
  static constexpr std::string_view HAS_COLLECTED_TODAY = "DailyReward_HasCollectedToday";
  static constexpr std::string_view WATCHED_ADS_TODAY = "DailyReward_WatchedAdsToday";
  static constexpr std::string_view DAILYREWARD_BOX = "DailyReward_Box_";
  static constexpr std::string_view DAILYREWARD_PROGRESS = "DailyReward_Progress";
  static constexpr std::string_view DAILYREWARD_ADDED_PROGRESS = "DailyReward_Added_Progress";
  static constexpr int kDaysOfTheTrack = 7;

  DailyRewardManager() { instance = this; }

  // TODO(events): the gate.
  void DetectActive() {}
  bool IsActive() const { return false; }

  // TODO(events): begin a new day, and start over after a missed one.
  void ClearData() {}
  void OnSpaceMoreThanOneDay() {}

  // TODO(events): today's step, the track, and opening a box.
  UIDailyRewardFlow GetCurrentFlow() const;
  bool AddProgress();
  void GetReward(UIDailyRewardFlow flow);
  int DailyProgress() const;
  void SetDailyProgress(int progress);
  bool CollectedToday() const;
  bool WatchedAdsToday() const;
  bool AddProgressToday() const;

  /// Today's free box, and the box for an ad.
  std::array<CommonReward, 2> randomRewards{};
};

}  // namespace lh
