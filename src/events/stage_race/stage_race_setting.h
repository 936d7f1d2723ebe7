#pragma once

#include <vector>

#include "events/rewards/common_reward.h"
#include "platform/core/date_time.h"
#include "platform/core/json_record.h"
#include "shell/settings/settings_field.h"

namespace lh {

/// When the weekly race runs, how long its course is, and the prizes of the first three.
struct StageRaceSetting {
  Weekday m_startDay = Weekday::Sunday;
  int m_totalDays = 0;
  int m_totalStages = 0;
  std::vector<CommonReward> m_rewards_1;
  std::vector<CommonReward> m_rewards_2;
  std::vector<CommonReward> m_rewards_3;

  LH_JSON_FIELDS(m_startDay, m_totalDays, m_totalStages, m_rewards_1, m_rewards_2, m_rewards_3);
};

/// Read from the settings' member "stageRaceSetting".
inline constexpr SettingsField<StageRaceSetting> stageRaceSetting{"stageRaceSetting"};

}  // namespace lh
