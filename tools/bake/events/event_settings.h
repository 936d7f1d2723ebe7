#pragma once

#include "bake/unit.h"

namespace lh::bake {

/// Holds the live events' records of the settings asset "AppData" to what their rules need, so that a bad table fails
/// the bake instead of a player's game. Each feature checks its own records.
void CheckEventSettings(const std::vector<Unit>& units, Errors& errors);

void CheckBattlePassSettings(const std::vector<Unit>& units, Errors& errors);
void CheckPiggyAndFestivalSettings(const std::vector<Unit>& units, Errors& errors);
void CheckDailyAndReturnSettings(const std::vector<Unit>& units, Errors& errors);
void CheckEndlessAndBuildProgressSettings(const std::vector<Unit>& units, Errors& errors);
void CheckLuckyDrawAndRocketSettings(const std::vector<Unit>& units, Errors& errors);
void CheckStageRaceSettings(const std::vector<Unit>& units, Errors& errors);
void CheckChampionLeagueSettings(const std::vector<Unit>& units, Errors& errors);
void CheckDesignQuestSettings(const std::vector<Unit>& units, Errors& errors);
void CheckTreasureAndSailSettings(const std::vector<Unit>& units, Errors& errors);

}  // namespace lh::bake
