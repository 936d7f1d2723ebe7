#pragma once

#include <vector>

#include "events/rewards/common_reward.h"
#include "platform/core/json_record.h"

namespace lh {

/// The prize wheels of the lucky draw: an entry for each slot.
struct LuckyDrawRewardSetting {
  std::vector<RandomCommonReward> m_normalConfigs;
  std::vector<RandomCommonReward> m_adsConfigs;
  std::vector<RandomCommonReward> m_bUserConfigs;

  LH_JSON_FIELDS(m_normalConfigs, m_adsConfigs, m_bUserConfigs);
};

}  // namespace lh
