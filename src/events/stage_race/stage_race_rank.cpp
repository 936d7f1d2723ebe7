/*
 * Sorts the racers' ids into standings, an id being both the racer's number and its index in
 * userDatas, and writes settled places back to the racers. The manager's CalRank guards the data's
 * CalRank, which does the sorting, and reports the player's finish when the final place first
 * appears.
 */
#include <algorithm>
#include <numeric>
#include <string>

#include "events/stage_race/stage_race_data.h"
#include "events/stage_race/stage_race_manager.h"
#include "framework/app/app.h"
#include "framework/game_debug.h"

namespace lh {
namespace {

std::vector<int> RacersById() {
  std::vector<int> ids(StageRaceData::kRacers);
  std::iota(ids.begin(), ids.end(), 0);
  return ids;
}

/// Further on first; at the same level, by settled places when both have one, else by the places before.
bool RanksBefore(const StageRaceUserData& a, const StageRaceUserData& b) {
  if (a.stage != b.stage) {
    return a.stage > b.stage;
  }
  if (a.HasFinalRank() && b.HasFinalRank()) {
    return a.final_rank < b.final_rank;
  }
  return a.old_rank < b.old_rank;
}

std::string Standings(const std::vector<int>& ranking) {
  std::string text;
  for (const int id : ranking) {
    text += (text.empty() ? "" : ",") + std::to_string(id);
  }
  return text;
}

}  // namespace

void StageRaceData::CalRank(bool forceRank) {
  if (allRank.empty()) {
    allRankOld = RacersById();
    allRank = RacersById();
  }
  // Must run before allRank is rebuilt: the places of the last standings break ties between racers
  // at the same stage.
  for (StageRaceUserData& racer : userDatas) {
    racer.old_rank = GetUserRank(racer.id);
  }
  allRank = RacersById();
  std::stable_sort(allRank.begin(), allRank.end(),
                   [this](int a, int b) { return RanksBefore(userDatas[a], userDatas[b]); });
  for (StageRaceUserData& racer : userDatas) {
    // With places 1 and 2 settled at the end, a lone racer arriving there from place 4 sorts
    // behind both and settles at 3.
    if (forceRank || racer.stage == EndStage()) {
      racer.final_rank = GetUserRank(racer.id);
    }
  }
  if (userOldRank == 0) {
    userOldRank = GetUserRank(0);
  }
  if (App::DevelopMode()) {
    GameDebug::Log(StageRaceManager::kAnalyticsTag, "排名：" + Standings(allRank));
  }
}

void StageRaceManager::CalRank(bool forceRank) {
  if (!CurrentData || CurrentData->IsFinished) {
    return;
  }
  // Read before the call, which may settle it, so that only the change to a settled place is
  // logged.
  const bool rankedBefore = Player().HasFinalRank();
  CurrentData->CalRank(forceRank);
  if (!rankedBefore && Player().HasFinalRank()) {
    LogFinish(forceRank, Player().final_rank);
  }
}

}  // namespace lh
