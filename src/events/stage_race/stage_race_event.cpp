// The race as the rest of the game meets it.

#include "events/stage_race/stage_race_manager.h"
#include "events/stage_race/stage_race_setting.h"
#include "events/stage_race/ui_stage_race.h"
#include "framework/ui/window_types.h"
#include "home/map_pop_manager.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/features/live_event.h"
#include "shell/settings/lumenhall_setting_data.h"

namespace lh {

// The prize window goes first, and its test asks for neither an active event nor a network, so a
// prize that is due still shows when the race window may not pop up. When both tests fail, nothing
// is shown.
void MapPopManager::PopUIStageRace() {
  const Ref<StageRaceManager> race = StageRaceManager::instance;
  if (!race) {
    return;
  }
  if (race->IsShowReward()) {
    SetPopWindowInMap<UIStageRaceReward>(1, false, true);
  } else if (race->CanPopUp()) {
    SetPopWindowInMap<UIStageRace>(8, true, true);
  }
}

/// Its button on the home's panel, and its card beside the level-start window's panel, beside this file.
LiveEvent::LevelStartCard StageRaceStageCard();
LiveEvent::HomeButton StageRaceHomeButton();

// Ties the race to the game's hooks. The manager has to be made before the home screen is entered,
// because that hook calls DetectActive through the instance without a test, and DetectActive is
// what expires, keeps or makes the race.
LiveEvent StageRaceEvent() {
  return {.name = "stage_race",
          .switchKey = "StageRace",
          .switchDefault = true,
          .settings = {Recorded<stageRaceSetting>()},
          .bundles = {{150, "ui/ui_stagerace", [] { return IsOn(StageRaceManager::instance); }, true, true}},
          .windows = [] { WindowTypes::Register<UIStageRace, UIStageRaceHelp, UIStageRaceReward>(); },
          .makeWithEvents = {140, [](LumenhalleApp& app) { app.Own<StageRaceManager>(); }},
          .onHomeEnter = {150, [] { StageRaceManager::instance->DetectActive(); }},
          .onHomeVisit = {100, &MapPopManager::PopUIStageRace},
          .onNormalWin = {40,
                          [](const LevelFacts&) {
                            // This test is about the manager; a missing or finished race is sorted
                            // out inside OnGameWin.
                            if (IsOn(StageRaceManager::instance)) {
                              StageRaceManager::instance->OnGameWin();
                            }
                          }},
          .levelStartCard = StageRaceStageCard(),
          .homeButton = StageRaceHomeButton()};
}

}  // namespace lh
