// The design quest as the rest of the game meets it.

#include "events/design_quest/design_quest_config.h"
#include "events/design_quest/design_quest_manager.h"
#include "events/design_quest/ui_design_quest.h"
#include "events/design_quest/ui_quest_progress.h"
#include "framework/ui/window_types.h"
#include "home/map_pop_manager.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/features/live_event.h"
#include "shell/settings/lumenhall_setting_data.h"

namespace lh {

// Run on a home visit through the event record below. The window is queued only while the quest is
// on, so a switched-off quest leaves the visit to the other pop-ups.
void MapPopManager::PopDesignQuest() {
  if (IsOn(DesignQuestManager::instance)) {
    SetPopWindowInMap<UIDesignQuest>(5, true, false);
  }
}

// Asked for by the manager when a place's count reaches its target, hence no check here that the
// quest is on.
void MapPopManager::PopQuestFinish() {
  SetPopWindowInMap<UIDesignQuest>(1, false, true);
}

/// Its button on the home's panel, beside this file.
LiveEvent::HomeButton DesignQuestHomeButton();

// Ties the quest to the game's moments. The manager is made with the events; on the home,
// DetectActive decides whether the quest runs, and InitData relies on that flag to load or clear
// the day's tasks.
LiveEvent DesignQuestEvent() {
  return {.name = "design_quest",
          .switchKey = "DesignQuest",
          .switchDefault = true,
          .settings = {Recorded<designQuestConfig>()},
          .bundles = {{80, "ui/ui_designquest", [] { return IsOn(DesignQuestManager::instance); }}},
          .windows = [] { WindowTypes::Register<UIDesignQuest, UIQuestProgress>(); },
          .makeWithEvents = {30, [](LumenhalleApp& app) { app.Own<DesignQuestManager>(); }},
          .onHomeEnter = {90, [] { DesignQuestManager::instance->DetectActive(); }},
          .onHomePrepare = {10, [] { DesignQuestManager::instance->InitData(); }},
          .onHomeVisit = {60, &MapPopManager::PopDesignQuest},
          .onLevelStart = {20,
                           [](LevelStart&) {
                             // The level hooks do nothing when there is no manager.
                             if (DesignQuestManager::instance) {
                               DesignQuestManager::instance->ResetTaskTempTarget();
                             }
                           }},
          .onWinSettled = {10,
                           [](const LevelFacts&) {
                             // A won level counts first as a finished stage, then the targets
                             // gathered in it are taken over.
                             if (DesignQuestManager::instance) {
                               DesignQuestManager::instance->TriggerFinishStage();
                               DesignQuestManager::instance->CollectTaskTarget();
                             }
                           }},
          .homeButton = DesignQuestHomeButton()};
}

}  // namespace lh
