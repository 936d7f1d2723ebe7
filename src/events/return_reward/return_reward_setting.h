#pragma once

#include <vector>

#include "events/rewards/common_reward.h"
#include "platform/core/json_record.h"

namespace lh {

/// The gift for a player who comes back.
struct ReturnRewardSetting {
  int m_days = 0;  ///< Of absence.
  std::vector<CommonReward> m_rewards;

  LH_JSON_FIELDS(m_days, m_rewards);
};

}  // namespace lh
