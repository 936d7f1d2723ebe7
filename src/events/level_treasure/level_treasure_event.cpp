// The level treasure as the rest of the game meets it.

#include "events/level_treasure/level_treasure_manager.h"
#include "events/level_treasure/level_treasure_setting.h"
#include "events/level_treasure/ui_level_treasure.h"
#include "framework/ui/window_types.h"
#include "home/map_pop_manager.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/features/live_event.h"
#include "shell/settings/lumenhall_setting_data.h"

namespace lh {

// Asks whether the event is on at the moment of the visit, so it depends on the detection that
// onHomeEnter ran before.
void MapPopManager::PopUILevelTreasure() {
  if (IsOn(LevelTreasureManager::instance)) {
    SetPopWindowInMap<UILevelTreasure>(4, true, true);
  }
}

/// Its card beside the level-start window's panel, beside this file.
LiveEvent::LevelStartCard LevelTreasureStageCard();

// The lambdas read LevelTreasureManager::instance when they are called, not when this description
// is built, so it may be built before the manager exists. The onHomeEnter step uses the instance
// without a test: makeWithEvents must have created the manager by then.
LiveEvent LevelTreasureEvent() {
  return {.name = "level_treasure",
          .switchKey = "LevelTreasure",
          .switchDefault = true,
          .settings = {Recorded<levelTreasureSetting>()},
          .bundles = {{30, "ui/ui_leveltreasure", [] { return IsOn(LevelTreasureManager::instance); }}},
          .windows = [] { WindowTypes::Register<UILevelTreasure>(); },
          .makeWithEvents = {80, [](LumenhalleApp& app) { app.Own<LevelTreasureManager>(); }},
          .onHomeEnter = {40, [] { LevelTreasureManager::instance->DetectActive(); }},
          .onHomeVisit = {30, &MapPopManager::PopUILevelTreasure},
          .levelStartCard = LevelTreasureStageCard()};
}

}  // namespace lh
