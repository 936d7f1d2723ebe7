#pragma once

#include <vector>

#include "events/rewards/common_reward.h"
#include "platform/core/json_record.h"

namespace lh {

/// What a chest found in a level may hold.
struct SupriseChestSetting {
  std::vector<RandomCommonReward> m_supriseChestRewards;

  LH_JSON_FIELDS(m_supriseChestRewards);
};

}  // namespace lh
