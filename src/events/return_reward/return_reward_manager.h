#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "events/rewards/common_reward.h"
#include "platform/core/ref.h"

namespace lh {

/// The gift for a player who comes back after days away. The days away wait under "ReturnReward_NeedGetReward" until
/// the gift is credited: the credit takes the key in the same frame, so a gift is paid once however the game ends.
class ReturnRewardManager : public Tracked {
 public:
  static inline Ref<ReturnRewardManager> instance;
  static constexpr std::string_view NEED_GETREWARD = "ReturnReward_NeedGetReward";
  static constexpr std::string_view kSource = "ReturnUser";

  ReturnRewardManager();

  /// Open while the switch and the level allow it and a gift waits.
  void DetectActive();
  bool IsActive() const { return m_isActive; }

  /// A new login day after `spaceDays` away: a long enough absence earns the gift; a longer one later overwrites the
  /// days.
  void OnLoginDayChange(int spaceDays);

  const std::vector<CommonReward>& GetReward() const;
  /// Credits the gift while it waits, logs its end with the days away and takes the key; false when none waited.
  bool AcceptReward();
  void Analytics(const std::string& state) const;

 private:
  bool m_isActive = false;
};

}  // namespace lh
