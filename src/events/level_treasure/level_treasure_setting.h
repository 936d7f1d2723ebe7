#pragma once

#include <vector>

#include "events/rewards/common_reward.h"
#include "platform/core/json_record.h"
#include "shell/settings/settings_field.h"

namespace lh {

/// The chest that a number of won levels opens.
struct LevelTreasureSetting {
  struct LevelTreasureLevelConfig {
    int needPassLevel = 0;
    std::vector<CommonReward> rewardList;

    LH_JSON_FIELDS(needPassLevel, rewardList);
  };

  LevelTreasureLevelConfig m_levelTreasureLevelConfigs;

  LH_JSON_FIELDS(m_levelTreasureLevelConfigs);
};

/// Read from the settings' member "levelTreasureSetting".
inline constexpr SettingsField<LevelTreasureSetting> levelTreasureSetting{"levelTreasureSetting"};

}  // namespace lh
