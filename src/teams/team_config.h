#pragma once

#include <string>
#include <string_view>

#include "events/rewards/common_reward.h"
#include "platform/core/json_record.h"
#include "shell/settings/settings_field.h"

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

  /// The remote flag "TeamConfig", else the settings asset's, read once per run.
  static const TeamConfig& Instance();
  /// The tuning that a remote text gives: the asset's when the text is blank or no JSON object, and the asset's or the
  /// built-in value for a count below 1 that the service divides or pages by. Each fallback is an error line.
  static TeamConfig Choose(std::string_view remote, const TeamConfig& asset);

  LH_JSON_FIELDS(teamOpenLevel, teamCapacity, teamListLength, createTeamPrice, livesInterval, livesLimit, joinReward,
                 helpReward, battlePassGift, logoHead, logoCount);
};

/// Read from the settings' member "teamConfig".
inline constexpr SettingsField<TeamConfig> teamConfig{"teamConfig"};

}  // namespace lh
