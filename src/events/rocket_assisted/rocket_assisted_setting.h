#pragma once

#include <vector>

#include "events/rewards/common_reward.h"
#include "platform/core/json_record.h"
#include "shell/settings/settings_field.h"

namespace lh {

/// The rewards of the rocket assist, for each step of a winning streak.
struct RocketAssistedSetting {
  struct RocketAssistedConfig {
    int level = 0;
    std::vector<CommonReward> rewards;

    LH_JSON_FIELDS(level, rewards);
  };

  std::vector<RocketAssistedConfig> m_configs;

  LH_JSON_FIELDS(m_configs);
};

/// Read from the settings' member "rocketAssistedSetting".
inline constexpr SettingsField<RocketAssistedSetting> rocketAssistedSetting{"rocketAssistedSetting"};

}  // namespace lh
