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
/// row that ends in a final gift. Today's two boxes are drawn once a run, by the first manager made; the day's flags
/// and the track are stored.
class DailyRewardManager : public Tracked {
 public:
  static inline Ref<DailyRewardManager> instance;
  static constexpr std::string_view HAS_COLLECTED_TODAY = "DailyReward_HasCollectedToday";
  static constexpr std::string_view WATCHED_ADS_TODAY = "DailyReward_WatchedAdsToday";
  static constexpr std::string_view DAILYREWARD_BOX = "DailyReward_Box_";
  static constexpr std::string_view DAILYREWARD_PROGRESS = "DailyReward_Progress";
  static constexpr std::string_view DAILYREWARD_ADDED_PROGRESS = "DailyReward_Added_Progress";
  /// A player of the activity B group gets a first box of unlimited lives once.
  static constexpr std::string_view FIRST_TIME_BOX_USER_B = "KivShopABTest_BUser_FirstTimeDailyReward";
  static constexpr std::string_view kAdPoint = "Daily";
  static constexpr std::string_view kSource = "Daily";
  static constexpr std::string_view kFinalSource = "FinalDaily";
  static constexpr int kDaysOfTheTrack = 7;
  static constexpr int kBoxes = 6;

  DailyRewardManager();

  /// Open while the switch and the level allow it and today's free box is still closed.
  void DetectActive();
  bool IsActive() const { return m_isActive; }

  /// A new day: the boxes close again and the day's flags go.
  void ClearData();
  /// A missed day empties the track.
  void OnSpaceMoreThanOneDay();

  UIDailyRewardFlow GetCurrentFlow() const;
  /// Today's step of the track, once a day; true when it was added now. The track stops at its last day, which
  /// waits for its final gift however many days go by.
  bool AddProgress();
  /// Opens the box of that step: marks it and credits its prize at once. Other steps open nothing.
  void GetReward(UIDailyRewardFlow flow);
  /// Credits the week's final gift and starts the track again, in one frame.
  void AcceptFinalReward();

  int DailyProgress() const;
  void SetDailyProgress(int progress);
  bool CollectedToday() const;
  bool WatchedAdsToday() const;
  bool AddProgressToday() const;

  /// Today's free box, and the box for an ad.
  std::array<CommonReward, 2> randomRewards{};

 private:
  void InitReward();

  bool m_isActive = false;
};

}  // namespace lh
