#pragma once

#include <vector>

#include "events/rewards/common_reward.h"
#include "platform/core/json_record.h"

namespace lh {

/// The prize wheels offered to a player who is out of moves: one paid with gems, and one with an ad.
struct AddStepDrawSetting {
  std::vector<RandomCommonReward> m_configs;
  std::vector<RandomCommonReward> m_adsConfigs;

  LH_JSON_FIELDS(m_configs, m_adsConfigs);
};

}  // namespace lh
