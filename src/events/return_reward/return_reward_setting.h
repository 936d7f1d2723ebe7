#pragma once

#include <vector>

#include "events/rewards/common_reward.h"
#include "platform/core/json_record.h"
#include "shell/settings/settings_field.h"

namespace lh {

/// The gift for a player who comes back.
struct ReturnRewardSetting {
  int m_days = 0;  ///< Of absence.
  std::vector<CommonReward> m_rewards;

  LH_JSON_FIELDS(m_days, m_rewards);
};

/// Read from the settings' member "returnRewardSetting".
inline constexpr SettingsField<ReturnRewardSetting> returnRewardSetting{"returnRewardSetting"};

}  // namespace lh
