/*
 * Loads, checks and saves the stage race, and moves its racers forward. Load fetches the stored
 * text and Read parses it, lets Problem check it, and only then has Init set the end stages. A
 * racer's id is also its index in userDatas, and the standings are lists of those ids with the
 * first place in front.
 */
#include "events/stage_race/stage_race_data.h"

#include <algorithm>

#include "framework/game_debug.h"
#include "shell/data/db.h"
#include "shell/data/global_vars.h"

namespace lh {
namespace {

constexpr std::string_view kLogTag = "StageRaceData";

// Places count from 1, and 0 means that the id is not listed: in {2, 0, 1, 4, 3} racer 0 has place
// 2.
int PlaceIn(const std::vector<int>& ranking, int id) {
  const auto found = std::find(ranking.begin(), ranking.end(), id);
  return found == ranking.end() ? 0 : static_cast<int>(found - ranking.begin()) + 1;
}

/// Each of the racers' ids once.
bool IsOrderOfRacers(std::vector<int> ranking) {
  if (ranking.size() != StageRaceData::kRacers) {
    return false;
  }
  std::sort(ranking.begin(), ranking.end());
  for (int id = 0; id < StageRaceData::kRacers; ++id) {
    if (ranking[id] != id) {
      return false;
    }
  }
  return true;
}

}  // namespace

void StageRaceUserData::SyncShowStage(bool isFinished) {
  last_show_stage = isFinished ? end_stage : stage;
}

void StageRaceUserData::AddStage(int addStage) {
  SetStage(stage + addStage);
}

// Returns the stages really gained, which is 0 once the racer has a final rank.
int StageRaceUserData::SetStage(int newStage) {
  if (HasFinalRank()) {
    return 0;
  }
  const int before = stage;
  // Capped at the end stage and never moved back: at stage 8 of 10, a new stage of 13 gives 10 and
  // returns 2, while 5 keeps 8 and returns 0.
  stage = std::max(stage, std::min(newStage, end_stage));
  return stage - before;
}

StageRaceData::StageRaceData(DateTime startTime, int stage, int total_stage)
    : start_stage(stage),
      total_stage(total_stage),
      lastLoginTime(GlobalVars::TimeNow().Ticks()),
      startTime(startTime.Ticks()) {}

std::shared_ptr<StageRaceData> StageRaceData::Load() {
  const std::string text = DB::GetString(kStoreKey);
  // No stored text simply means no race and is not logged; text that fails to read also gives
  // null, but with a log entry.
  if (text.empty()) {
    return nullptr;
  }
  std::string problem;
  std::shared_ptr<StageRaceData> race = Read(text, &problem);
  if (!race) {
    GameDebug::LogError(kLogTag, problem);
  }
  return race;
}

std::shared_ptr<StageRaceData> StageRaceData::Read(std::string_view text, std::string* problem) {
  auto race = std::make_shared<StageRaceData>();
  try {
    ReadJsonText(text, *race);
  } catch (const JsonError& error) {
    if (problem) {
      *problem = error.what();
    }
    return nullptr;
  }
  if (const std::optional<std::string> found = race->Problem()) {
    if (problem) {
      *problem = *found;
    }
    return nullptr;
  }
  // Comes after the check, and sets every racer's end stage from the race itself, replacing
  // whatever the text held.
  race->Init();
  return race;
}

std::optional<std::string> StageRaceData::Problem() const {
  if (total_stage < 1) {
    return "the race has no levels to win: " + std::to_string(total_stage);
  }
  if (userDatas.size() != kRacers) {
    return "the race has " + std::to_string(userDatas.size()) + " racers";
  }
  // Lookups such as ShareRacer index by id, so a racer out of its place would be taken for
  // another.
  for (int id = 0; id < kRacers; ++id) {
    if (userDatas[id].id != id) {
      return "racer " + std::to_string(id) + " has the id " + std::to_string(userDatas[id].id);
    }
  }
  if (!IsOrderOfRacers(allRank) || !IsOrderOfRacers(allRankOld)) {
    return "the standings are not an order of the five racers";
  }
  return std::nullopt;
}

void StageRaceData::Save() const {
  DB::SetString(kStoreKey, ToJsonText(*this));
}

void StageRaceData::Init() {
  for (StageRaceUserData& racer : userDatas) {
    racer.end_stage = EndStage();
  }
}

int StageRaceData::GetUserRank(int id) const {
  return PlaceIn(allRank, id);
}

int StageRaceData::GetUserRank_Old(int id) const {
  return PlaceIn(allRankOld, id);
}

std::shared_ptr<StageRaceUserData> ShareRacer(const std::shared_ptr<StageRaceData>& race, int id) {
  if (!race || id < 0 || id >= static_cast<int>(race->userDatas.size())) {
    return nullptr;
  }
  // Points at the racer but shares ownership of the whole race, so the race lives as long as this
  // pointer does. The pointer holds only while userDatas is not resized.
  return {race, &race->userDatas[id]};
}

}  // namespace lh
