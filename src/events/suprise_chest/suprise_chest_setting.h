#pragma once

#include <vector>

#include "events/rewards/common_reward.h"
#include "platform/core/json_record.h"
#include "shell/settings/settings_field.h"

namespace lh {

/// What a chest found in a level may hold.
struct SupriseChestSetting {
  std::vector<RandomCommonReward> m_supriseChestRewards;

  LH_JSON_FIELDS(m_supriseChestRewards);
};

/// Read from the settings' member "supriseChestSetting".
inline constexpr SettingsField<SupriseChestSetting> supriseChestSetting{"supriseChestSetting"};

}  // namespace lh
