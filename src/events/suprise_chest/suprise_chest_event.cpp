// The surprise chest as the rest of the game meets it.

#include "events/suprise_chest/suprise_chest_manager.h"
#include "events/suprise_chest/suprise_chest_setting.h"
#include "events/suprise_chest/ui_suprise_chest.h"
#include "framework/ui/window_types.h"
#include "level/level_windows.h"
#include "shell/analytics/fire_base_dimension.h"
#include "shell/analytics/ga.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/features/live_event.h"
#include "shell/game_pop_manager.h"
#include "shell/settings/lumenhall_setting_data.h"

namespace lh {
namespace {

/// In the after-level pop-up slots, first.
constexpr int kChestWindowOrder = 1;

void ReportChestLost() {
  GA::LogEvent("levelchest:fail");
  FireBaseDimension::LogEvent("levelchest_fail");
}

/// A chest collected on the board opens after the level; one that was missed counts towards the next.
void QueueChestWindow(const LevelFacts& level) {
  SupriseChestManager* chests = SupriseChestManager::instance.Get();
  if (!level.hadChest || !chests || !chests->IsActive()) {
    return;
  }
  if (!chests->collectSuccess) {
    ++chests->ChestFailCount;
    ReportChestLost();
    return;
  }
  chests->ChestFailCount = 0;
  if (const Ref<UISupriseChest> window = LevelWindows::Get<UISupriseChest>()) {
    GamePopManager::SetPopWindowOnGameEnd(window, kChestWindowOrder);
  }
}

/// A new play has not collected the chest yet.
void ForgetCollected(LevelStart&) {
  if (SupriseChestManager::instance) {
    SupriseChestManager::instance->collectSuccess = false;
  }
}

void CountLoss(const LevelFacts& level) {
  if (!IsOn(SupriseChestManager::instance)) {
    return;
  }
  ++SupriseChestManager::instance->ChestFailCount;
  if (level.hadChest) {
    ReportChestLost();
  }
}

}  // namespace

LiveEvent SupriseChestEvent() {
  return {.name = "suprise_chest",
          .switchKey = "SupriseChest",
          .settings = {Recorded<supriseChestSetting>()},
          .bundles = {{40, "ui/ui_suprisechest", [] { return IsOn(SupriseChestManager::instance); }}},
          .windows = [] { WindowTypes::Register<UISupriseChest>(); },
          .makeWithEvents = {120, [](LumenhalleApp& app) { app.Own<SupriseChestManager>(); }},
          .onHomeEnter = {50, [] { SupriseChestManager::instance->DetectActive(); }},
          .onLevelStart = {30, ForgetCollected},
          .afterWin = {10, QueueChestWindow},
          .onLoss = {10, CountLoss}};
}

}  // namespace lh
