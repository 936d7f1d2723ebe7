#pragma once

#include <vector>

#include "events/rewards/common_reward.h"
#include "platform/core/json_record.h"
#include "shell/settings/settings_field.h"

namespace lh {

/// What a subscriber gets.
struct SubscriptionConfig {
  /// The settings' record. Throws before the settings are loaded.
  static const SubscriptionConfig& Instance();

  int MaxHeartCount = 6;
  std::vector<CommonReward> DailyRewards;
  std::vector<CommonReward> UserBDailyRewards;

  LH_JSON_FIELDS(MaxHeartCount, DailyRewards, UserBDailyRewards);
};

/// Read from the settings' member "subscriptionConfig".
inline constexpr SettingsField<SubscriptionConfig> subscriptionConfig{"subscriptionConfig"};

}  // namespace lh
