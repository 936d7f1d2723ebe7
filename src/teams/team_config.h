#pragma once

#include <string>

#include "events/rewards/common_reward.h"
#include "platform/core/json_record.h"

namespace lh {

/// The sizes, prices and rewards of teams.
struct TeamConfig {
  int teamOpenLevel = 21;
  int teamCapacity = 20;
  int teamListLength = 15;
  int createTeamPrice = 50;
  int livesInterval = 240;
  int livesLimit = 10;
  CommonReward joinReward = {.type = ResType::Coin, .count = 50};
  CommonReward helpReward = {.type = ResType::Coin, .count = 5};
  CommonReward battlePassGift = {.type = ResType::Money, .count = 10};
  std::string logoHead = "team_logo_";
  int logoCount = 10;

  // TODO(teams): life cycle and polling, group 1: the remote "TeamConfig", else the settings asset's, read once.
  static const TeamConfig& Instance();

  LH_JSON_FIELDS(teamOpenLevel, teamCapacity, teamListLength, createTeamPrice, livesInterval, livesLimit, joinReward,
                 helpReward, battlePassGift, logoHead, logoCount);
};

}  // namespace lh
