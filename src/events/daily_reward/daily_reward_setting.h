#pragma once

#include <vector>

#include "events/rewards/common_reward.h"
#include "platform/core/json_record.h"
#include "shell/settings/settings_field.h"

namespace lh {

/// The daily gifts, for each group of players.
struct DailyRewardSetting {
  std::vector<RandomCommonReward> m_dailyRewardConfigs;
  std::vector<RandomCommonReward> m_dailyRewardConfigsUserB;
  std::vector<RandomCommonReward> m_dailyRewardConfigPurchaseUserB;

  LH_JSON_FIELDS(m_dailyRewardConfigs, m_dailyRewardConfigsUserB, m_dailyRewardConfigPurchaseUserB);
};

/// Read from the settings' member "dailyRewardSetting".
inline constexpr SettingsField<DailyRewardSetting> dailyRewardSetting{"dailyRewardSetting"};

}  // namespace lh
