#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "events/rewards/common_reward.h"
#include "platform/core/ref.h"

namespace lh {

/// The gift for a player who comes back after days away. The days away wait under "ReturnReward_NeedGetReward" until
/// the gift is credited.
class ReturnRewardManager : public Tracked {
 public:
  static inline Ref<ReturnRewardManager> instance;
  static constexpr std::string_view NEED_GETREWARD = "ReturnReward_NeedGetReward";

  ReturnRewardManager() { instance = this; }

  // TODO(events): the gate.
  void DetectActive() {}
  bool IsActive() const { return false; }

  // TODO(events): record the return.
  void OnLoginDayChange(int /*spaceDays*/) {}

  // TODO(events): the gift, crediting it, and its end.
  const std::vector<CommonReward>& GetReward() const;
  void AcceptReward();
  void OnFinishAcceptReward();
  void Analytics(const std::string& state) const;
};

}  // namespace lh
