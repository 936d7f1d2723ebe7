#pragma once

#include <vector>

#include "platform/core/json_record.h"

namespace lh {

/// The experience that each battle pass level takes, by how long the player has been with the game.
struct BattlePassExpConfig {
  struct LevelToExpItem {
    int level = 0;
    int exp = 0;

    LH_JSON_FIELDS(level, exp);
  };

  struct LevelToExpConfigs {
    int LT = 0;
    std::vector<LevelToExpItem> levelExp;

    LH_JSON_FIELDS(LT, levelExp);
  };

  std::vector<LevelToExpConfigs> expConfigs;

  LH_JSON_FIELDS(expConfigs);
};

}  // namespace lh
