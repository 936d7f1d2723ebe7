#pragma once

#include <memory>
#include <string>

#include "events/stage_race/stage_race_data.h"

namespace lh {

/// A race of 22 levels made now from level 20, for the week that began on Monday 26 January 2026,
/// with its racers spread out: racer k stands at level 20 + k, the standings run from racer 4 down to the player,
/// racer 3 has settled second, and the player has taken the prize.
inline std::shared_ptr<StageRaceData> MakeTestRace() {
  auto race = std::make_shared<StageRaceData>(DateTime(2026, 1, 26), 20, 22);
  for (int id = 0; id < StageRaceData::kRacers; ++id) {
    StageRaceUserData racer;
    racer.id = id;
    racer.isUser = id == 0;
    racer.name = id == 0 ? "Me" : "Ölwen-" + std::to_string(id);
    racer.stage = 20 + id;
    racer.last_show_stage = 20;
    racer.strategy = id;
    racer.portrait = id + 1;
    racer.portrait_frame = 2;
    racer.portrait_type = id == 2 ? PortaritManager::EPortaritType::FB : PortaritManager::EPortaritType::Normal;
    racer.old_rank = 5 - id;
    race->userDatas.push_back(racer);
  }
  race->allRank = {4, 3, 2, 1, 0};
  race->allRankOld = {0, 1, 2, 3, 4};
  race->userDatas[3].final_rank = 2;
  race->userDatas[4].last_add_stage_time = DateTime(2026, 1, 30, 19).Ticks();
  race->userOldRank = 5;
  race->hasGetReward = true;
  return race;
}

}  // namespace lh
