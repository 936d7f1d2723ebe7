#pragma once

#include "platform/core/json_record.h"
#include "shell/settings/settings_field.h"

namespace lh {

/// When the leaderboards of teams and players open, and how long they are.
struct TeamRankConfig {
  bool isActive = true;
  int openLevel = 0;
  int limitCapacity = 10;
  int rankModifiedDay = 3;
  int teamWorldRankCapacity = 100;
  int teamLocalRankCapacity = 100;
  int playerWorldRankCapacity = 300;
  int playerLocalRankCapacity = 300;

  /// The remote "TeamRankConfig", else the settings asset's, read once; a capacity below 1 takes its built-in value,
  /// logged.
  static const TeamRankConfig& Instance();

  LH_JSON_FIELDS(isActive, openLevel, limitCapacity, rankModifiedDay, teamWorldRankCapacity, teamLocalRankCapacity,
                 playerWorldRankCapacity, playerLocalRankCapacity);
};

/// Read from the settings' member "teamRankConfig".
inline constexpr SettingsField<TeamRankConfig> teamRankConfig{"teamRankConfig"};

}  // namespace lh
