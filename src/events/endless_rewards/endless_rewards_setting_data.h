#pragma once

#include <string>
#include <vector>

#include "events/rewards/common_reward.h"
#include "platform/core/date_time.h"
#include "platform/core/enum_names.h"
#include "platform/core/json_record.h"
#include "shell/settings/settings_field.h"

namespace lh {

/// The chains of rewards that are claimed one after another: one with purchases in it, and one with ads.
struct EndlessRewardsSettingData {
  LH_NESTED_ENUM(ClaimType, Free, Ads, Purchase);

  struct RewardItem {
    ClaimType type = ClaimType::Free;
    int purchaseCode = 0;
    std::string adsPoint;
    std::vector<CommonReward> rewards;

    LH_JSON_FIELDS(type, purchaseCode, adsPoint, rewards);
  };

  struct RewardData {
    std::vector<RewardItem> normalRewards;
    std::vector<RewardItem> loopRewards;  ///< Repeated for ever, after the others.

    LH_JSON_FIELDS(normalRewards, loopRewards);
  };

  int openLevel = 0;
  Weekday openWeek = Weekday::Sunday;
  int duration = 0;
  int adsInterval = 0;
  RewardData purchaseData;
  RewardData adsData;

  LH_JSON_FIELDS(openLevel, openWeek, duration, adsInterval, purchaseData, adsData);
};

/// Read from the settings' member "endlessRewardsSettingData".
inline constexpr SettingsField<EndlessRewardsSettingData> endlessRewardsSettingData{"endlessRewardsSettingData"};

}  // namespace lh
