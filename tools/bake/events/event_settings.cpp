/*
 * Runs the features' checks one after another over the same units and one shared error list. None
 * returns a result, so faults found by one do not keep the next from running.
 */
#include "bake/events/event_settings.h"

namespace lh::bake {

void CheckEventSettings(const std::vector<Unit>& units, Errors& errors) {
  CheckBattlePassSettings(units, errors);
  CheckPiggyAndFestivalSettings(units, errors);
  CheckDailyAndReturnSettings(units, errors);
  CheckEndlessAndBuildProgressSettings(units, errors);
  CheckLuckyDrawAndRocketSettings(units, errors);
  CheckStageRaceSettings(units, errors);
  CheckChampionLeagueSettings(units, errors);
  CheckDesignQuestSettings(units, errors);
  CheckTreasureAndSailSettings(units, errors);
}

}  // namespace lh::bake
