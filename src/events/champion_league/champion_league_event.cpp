// The champion league as the rest of the game meets it.

#include "events/champion_league/champion_league_config.h"
#include "events/champion_league/champion_league_manager.h"
#include "events/champion_league/ui_champion_help.h"
#include "events/champion_league/ui_champion_league.h"
#include "events/champion_league/ui_champion_tips.h"
#include "framework/ui/window_types.h"
#include "home/map_pop_manager.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/features/live_event.h"
#include "shell/settings/lumenhall_setting_data.h"

namespace lh {

// Serves two moments, a visit to the home and the win of the last level, so the check of the
// league sits here as well.
void MapPopManager::PopChampionTips() {
  if (IsOn(ChampionLeagueManager::instance)) {
    SetPopWindowInMap<UIChampionTips>(2, true, true);
  }
}

// Makes no check of its own: ChampionLeagueManager::OnStageFinish calls it once it has found a
// milestone due.
void MapPopManager::PopChampionLeague() {
  SetPopWindowInMap<UIChampionLeague>(1, false, true);
}

/// Its button on the home's panel, beside this file.
LiveEvent::HomeButton ChampionLeagueHomeButton();

// Gathers the league's ties to the rest of the game in one record: its settings, bundle, windows,
// manager and callbacks. makeWithEvents creates the manager that the callbacks reach through
// `instance`, and the two home callbacks use it without a null check. DetectActive has to run
// before InitData, because InitData loads or deletes the stored round according to the flag that
// DetectActive sets.
LiveEvent ChampionLeagueEvent() {
  return {.name = "champion_league",
          .switchKey = "ChampionLeague",
          .switchDefault = true,
          .settings = {Recorded<championLeagueConfig>()},
          .bundles = {{70, "ui/ui_champion", [] { return IsOn(ChampionLeagueManager::instance); }}},
          .windows = [] { WindowTypes::Register<UIChampionHelp, UIChampionLeague, UIChampionTips>(); },
          .makeWithEvents = {50, [](LumenhalleApp& app) { app.Own<ChampionLeagueManager>(); }},
          .onHomeEnter = {120, [] { ChampionLeagueManager::instance->DetectActive(); }},
          .onHomePrepare = {20, [] { ChampionLeagueManager::instance->InitData(); }},
          .onHomeVisit = {50, &MapPopManager::PopChampionTips},
          .onLevelStart = {10, [](LevelStart& level) { level.league = IsOn(ChampionLeagueManager::instance); }},
          .onLeagueWin = {10,
                          [](const LevelFacts&) {
                            // Tests only that the manager exists, not IsOn, so the win is counted
                            // whatever IsOn would answer.
                            if (ChampionLeagueManager::instance) {
                              ChampionLeagueManager::instance->OnStageFinish();
                            }
                          }},
          .onLastLevelWon = {10,
                             [](const LevelFacts&) {
                               if (IsOn(ChampionLeagueManager::instance)) {
                                 MapPopManager::PopChampionTips();
                               }
                             }},
          .homeButton = ChampionLeagueHomeButton()};
}

}  // namespace lh
