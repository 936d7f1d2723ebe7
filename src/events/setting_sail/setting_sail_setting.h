#pragma once

#include <vector>

#include "events/rewards/common_reward.h"
#include "platform/core/json_record.h"
#include "shell/settings/settings_field.h"

namespace lh {

/// The boosters that a winning streak brings into the next level.
struct SettingSailSetting {
  struct SettingSailConfig {
    int level = 0;
    std::vector<CommonReward> rewards;

    LH_JSON_FIELDS(level, rewards);
  };

  std::vector<SettingSailConfig> m_configs;

  LH_JSON_FIELDS(m_configs);
};

/// Read from the settings' member "settingSailSetting".
inline constexpr SettingsField<SettingSailSetting> settingSailSetting{"settingSailSetting"};

}  // namespace lh
