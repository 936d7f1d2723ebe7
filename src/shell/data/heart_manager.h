#pragma once

#include <string>

namespace lh {

/// The player's lives. A level costs one and gives it back when it is won, and missing ones return one at a time. The
/// refill lives in two stored countdowns, from which the count is rebuilt at every start.
class HeartManager {
 public:
  /// Until the next life, and until all are back.
  static constexpr const char* GET_HEART_TIME_KEY = "GetHeartTime";
  static constexpr const char* GET_FULL_HEART_TIME_KEY = "GetFullHeartTime";

  /// The countdowns must have been loaded, and updated once.
  static void LoadHeart();
  /// Keeps the refill going; after the countdowns' update.
  static void Update();

  static int GetHeartCount() { return heartCount; }
  static bool IsFullHeart() { return heartCount == MaxHeartCount; }
  static bool CanUseHeart();
  static std::string GetHeartTimeStr();

  /// Every change goes through here. It is clamped, never refused; `source` is for analytics.
  static void AddHeart(int count, const std::string& source);
  static void UseHeart() { AddHeart(-1, "Use"); }
  /// Free while lives are unlimited.
  static void EnterStageUseHeart();
  static void ExitStageRecoverHeart() { AddHeart(1, "ExitStageRecoverHeart"); }

  /// Sets the maximum and cuts the count down to it, without telling anyone.
  static void RefreshHeartBySubscribe(bool isSubscribed);

  static inline int MaxHeartCount = 5;
  static inline bool LoadedHeart = false;

 private:
  static void StartNextHeart(int seconds);
  static void RebuildCount();
  static void FollowCount();
  static void ReportChange(int count, const std::string& source);

  static inline int m_heartInterval = 0;
  static inline int heartCount = 5;
};

}  // namespace lh
