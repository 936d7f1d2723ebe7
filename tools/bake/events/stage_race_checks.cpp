/*
 * Checks the weekly stage race in the game's settings: its days and length, its three prizes, and
 * whether its opening level leaves enough levels to run it. CheckStageRaceSettings reads the
 * settings once and passes the race to CheckWeek, CheckPrize and CheckOpenLevel. Each of them
 * appends to the same error list and none stops the others, so a single run can show faults from
 * all three.
 */
#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "bake/data_record.h"
#include "bake/events/event_settings.h"

namespace lh::bake {
namespace {

// What the checks read of the game's records.

struct Reward {
  int type = 0;
  int count = 0;

  LH_JSON_FIELDS(type, count);
};

struct Race {
  int m_startDay = 0;
  int m_totalDays = 0;
  int m_totalStages = 0;
  std::vector<Reward> m_rewards_1;
  std::vector<Reward> m_rewards_2;
  std::vector<Reward> m_rewards_3;

  LH_JSON_FIELDS(m_startDay, m_totalDays, m_totalStages, m_rewards_1, m_rewards_2, m_rewards_3);
};

struct Cap {
  int MaxStageCount = 0;

  LH_JSON_FIELDS(MaxStageCount);
};

struct Caps {
  std::vector<Cap> list;

  LH_JSON_FIELDS(list);
};

/// A settings asset without the record leaves the defaults, which no player meets in the game's own asset.
struct Settings {
  std::optional<Race> stageRaceSetting;
  int OpenStageRaceLevel = 0;
  Cap DefaultStageToRoom;
  Caps StageToRoomConfig;

  LH_JSON_FIELDS(stageRaceSetting, OpenStageRaceLevel, DefaultStageToRoom, StageToRoomConfig);
};

// Weekdays count from 0, so the last is one less than the number of days in a week.
constexpr int kLastWeekday = 6;
constexpr int kDaysInAWeek = 7;
/// The prize bubble of the race window has two rows of three.
constexpr std::size_t kPrizeSlots = 6;

// The three ranges are tested independently, so one race can add up to three errors here. A race
// of exactly 7 days passes, since it ends as the next one begins.
void CheckWeek(const Race& race, const Location& where, Errors& errors) {
  if (race.m_startDay < 0 || race.m_startDay > kLastWeekday) {
    errors.emplace_back(where, fmt::format("the race starts on weekday {}, not 0 (Sunday) to 6", race.m_startDay));
  }
  if (race.m_totalDays < 1 || race.m_totalDays > kDaysInAWeek) {
    errors.emplace_back(where, fmt::format("the race runs {} days, not 1 to 7, and so overlaps the next race or never "
                                           "opens",
                                           race.m_totalDays));
  }
  if (race.m_totalStages < 1) {
    errors.emplace_back(where, fmt::format("the race is {} levels long: it needs at least one", race.m_totalStages));
  }
}

// The size and the counts are judged separately: seven rewards, one of them with a count of 0,
// give two errors. An empty prize gives just the size error, as the loop has nothing to visit.
void CheckPrize(const std::vector<Reward>& prize, int place, const Location& where, Errors& errors) {
  if (prize.empty() || prize.size() > kPrizeSlots) {
    errors.emplace_back(
        where, fmt::format("the race's prize of place {} has {} rewards, where its bubble shows 1 to {}", place,
                           prize.size(), kPrizeSlots));
  }
  for (const Reward& reward : prize) {
    if (reward.count <= 0) {
      errors.emplace_back(where, fmt::format("the race's prize of place {} gives {} of a reward", place, reward.count));
    }
  }
}

/// A race starts only for a player with its length of levels still ahead, up to the highest release.
void CheckOpenLevel(const Settings& settings, const Race& race, const Location& where, Errors& errors) {
  // The highest cap wins, wherever it stands in the list. An empty list leaves the default cap as
  // the last level.
  int lastLevel = settings.DefaultStageToRoom.MaxStageCount;
  for (const Cap& cap : settings.StageToRoomConfig.list) {
    lastLevel = std::max(lastLevel, cap.MaxStageCount);
  }
  // Reaching the last level exactly is allowed. With a last level of 30, a race of 10 levels may
  // open at 20 (20 + 10 = 30) but not at 21.
  if (settings.OpenStageRaceLevel + race.m_totalStages > lastLevel) {
    errors.emplace_back(where, fmt::format("the race opens at level {} and is {} levels long, past the last level {}: "
                                           "no race could ever start",
                                           settings.OpenStageRaceLevel, race.m_totalStages, lastLevel));
  }
}

}  // namespace

void CheckStageRaceSettings(const std::vector<Unit>& units, Errors& errors) {
  const auto settings = ReadData<Settings>(units, "AppData", errors);
  // A settings record without a race is accepted silently, and the opening level is then not
  // checked either.
  if (!settings || !settings->record.stageRaceSetting) {
    return;
  }
  const Race& race = *settings->record.stageRaceSetting;
  CheckWeek(race, settings->At({"stageRaceSetting"}), errors);
  // Pointers avoid copying the lists. They point into the settings, which outlive the loop.
  const std::vector<Reward>* prizes[] = {&race.m_rewards_1, &race.m_rewards_2, &race.m_rewards_3};
  for (int place = 1; place <= 3; ++place) {
    // Places count from 1 and the array from 0, so place 2 checks prizes[1] and reports it at
    // "m_rewards_2". The order of the array must keep matching these names.
    const std::string field = "m_rewards_" + std::to_string(place);
    CheckPrize(*prizes[place - 1], place, settings->At({"stageRaceSetting", field}), errors);
  }
  CheckOpenLevel(settings->record, race, settings->At({"OpenStageRaceLevel"}), errors);
}

}  // namespace lh::bake
