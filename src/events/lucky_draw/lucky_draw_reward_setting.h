#pragma once

#include <vector>

#include "events/rewards/common_reward.h"
#include "platform/core/json_record.h"
#include "shell/settings/settings_field.h"

namespace lh {

/// The prize wheels of the lucky draw: an entry for each slot.
struct LuckyDrawRewardSetting {
  std::vector<RandomCommonReward> m_normalConfigs;
  std::vector<RandomCommonReward> m_adsConfigs;
  std::vector<RandomCommonReward> m_bUserConfigs;

  LH_JSON_FIELDS(m_normalConfigs, m_adsConfigs, m_bUserConfigs);
};

/// Read from the settings' member "luckyDrawRewardConfig".
inline constexpr SettingsField<LuckyDrawRewardSetting> luckyDrawRewardConfig{"luckyDrawRewardConfig"};

}  // namespace lh
