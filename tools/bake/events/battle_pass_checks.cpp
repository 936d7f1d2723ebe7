/*
 * Checks the battle pass's two reward tracks and its experience tables in the settings asset,
 * adding an error for each fault instead of stopping at the first. Either part may be absent and
 * is then skipped. The errors all point at the one location that came with the record.
 */
#include <fmt/format.h>

#include "bake/data_record.h"
#include "bake/events/event_settings.h"
#include "platform/core/json_record.h"

namespace lh::bake {
namespace {

// What the check reads of the pass's settings.

constexpr int kLevels = 30;

struct Reward {
  int type = 0;
  int count = 0;

  LH_JSON_FIELDS(type, count);
};

struct Tracks {
  std::vector<Reward> freeRewards;
  std::vector<Reward> paidRewards;

  LH_JSON_FIELDS(freeRewards, paidRewards);
};

struct Step {
  int level = 0;
  int exp = 0;

  LH_JSON_FIELDS(level, exp);
};

struct Table {
  int LT = 0;
  std::vector<Step> levelExp;

  LH_JSON_FIELDS(LT, levelExp);
};

struct Tables {
  std::vector<Table> expConfigs;

  LH_JSON_FIELDS(expConfigs);
};

/// Absent in the settings of tests about other members.
struct PassSettings {
  std::optional<Tracks> battlePassDefaultConfig;
  std::optional<Tables> battlePassDefaultExpConfig;

  LH_JSON_FIELDS(battlePassDefaultConfig, battlePassDefaultExpConfig);
};

// A short track is reported once and its rewards are still looked at. A track longer than the
// levels passes, with its extra rewards checked like the others. Index 0 is reported as level 1.
void CheckTrack(const std::vector<Reward>& track, std::string_view name, const Location& where, Errors& errors) {
  if (std::ssize(track) < kLevels) {
    errors.emplace_back(where,
                        fmt::format("the pass's {} track has {} rewards for {} levels", name, track.size(), kLevels));
  }
  for (size_t i = 0; i < track.size(); ++i) {
    if (track[i].count <= 0) {
      errors.emplace_back(where, fmt::format("level {} of the pass's {} track gives nothing", i + 1, name));
    }
  }
}

/// Every level below the last needs a step, the steps rise and each costs something.
void CheckTable(const Table& table, const Location& where, Errors& errors) {
  // The highest level reached so far. Starting at 0 makes the first step lead to level 1 or
  // higher, and an empty table is reported as ending at level 0.
  int below = 0;
  for (const Step& step : table.levelExp) {
    if (step.level <= below || step.exp <= 0) {
      errors.emplace_back(where, fmt::format("the pass's table of LT {} has a step to level {} that does not rise "
                                             "or costs no experience",
                                             table.LT, step.level));
    }
    // A step back must not lower the mark: with steps to 5, 3 and 4, both 3 and 4 are reported,
    // whereas taking 3 as the new mark would let 4 pass.
    below = std::max(below, step.level);
  }
  if (below < kLevels) {
    errors.emplace_back(where,
                        fmt::format("the pass's table of LT {} ends at level {}, below {}", table.LT, below, kLevels));
  }
}

}  // namespace

void CheckBattlePassSettings(const std::vector<Unit>& units, Errors& errors) {
  const std::optional<DataRecord<PassSettings>> read = ReadData<PassSettings>(units, "AppData", errors);
  if (!read) {
    return;
  }
  const PassSettings& settings = read->record;
  const Location& where = read->where;
  if (const std::optional<Tracks>& tracks = settings.battlePassDefaultConfig) {
    CheckTrack(tracks->freeRewards, "free", where, errors);
    CheckTrack(tracks->paidRewards, "paid", where, errors);
  }
  if (const std::optional<Tables>& tables = settings.battlePassDefaultExpConfig) {
    // The loop below would pass over an empty list without a word.
    if (tables->expConfigs.empty()) {
      errors.emplace_back(where, "the pass has no experience table");
    }
    for (const Table& table : tables->expConfigs) {
      CheckTable(table, where, errors);
    }
  }
}

}  // namespace lh::bake
