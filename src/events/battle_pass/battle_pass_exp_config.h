#pragma once

#include <vector>

#include "platform/core/json_record.h"
#include "shell/settings/settings_field.h"

namespace lh {

/// The experience that each battle pass level takes, by how long the player has been with the game.
struct BattlePassExpConfig {
  struct LevelToExpItem {
    int level = 0;  ///< The step holds for the pass levels below this one.
    int exp = 0;

    LH_JSON_FIELDS(level, exp);
  };

  struct LevelToExpConfigs {
    int LT = 0;  ///< The table holds for players with more active days than this.
    std::vector<LevelToExpItem> levelExp;

    LH_JSON_FIELDS(LT, levelExp);
  };

  /// The table of the player's active days: the last in the list whose bound is below them, else the first. Empty
  /// when there are no tables.
  const std::vector<LevelToExpItem>& GetCurrentConfig() const;
  /// The table of `activeDays`, by the same rule.
  const std::vector<LevelToExpItem>& ConfigFor(int activeDays) const;

  std::vector<LevelToExpConfigs> expConfigs;

  LH_JSON_FIELDS(expConfigs);
};

/// Read from the settings' member "battlePassDefaultExpConfig".
inline constexpr SettingsField<BattlePassExpConfig> battlePassDefaultExpConfig{"battlePassDefaultExpConfig"};

}  // namespace lh
