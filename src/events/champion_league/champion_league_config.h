#pragma once

#include <vector>

#include "events/rewards/common_reward.h"
#include "platform/core/json_record.h"
#include "shell/settings/settings_field.h"

namespace lh {

/// The prizes of the league for players who have finished every level.
struct ChampionLeagueConfig {
  struct RankingReward {
    int startRanking = 0;
    int endRanking = 0;
    std::vector<CommonReward> Rewards;

    LH_JSON_FIELDS(startRanking, endRanking, Rewards);
  };

  struct RankingLevelReward {
    int passLevel = 0;
    std::vector<RankingReward> Rewards;

    LH_JSON_FIELDS(passLevel, Rewards);
  };

  struct PersonalReward {
    int passLevel = 0;
    std::vector<CommonReward> Rewards;

    LH_JSON_FIELDS(passLevel, Rewards);
  };

  std::vector<RankingLevelReward> rankingRewards;
  std::vector<PersonalReward> personalRewards;

  LH_JSON_FIELDS(rankingRewards, personalRewards);
};

/// Read from the settings' member "championLeagueConfig".
inline constexpr SettingsField<ChampionLeagueConfig> championLeagueConfig{"championLeagueConfig"};

}  // namespace lh
