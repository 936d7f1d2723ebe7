// The daily reward as the rest of the game meets it.

#include "events/daily_reward/daily_reward_manager.h"
#include "events/daily_reward/daily_reward_setting.h"
#include "events/daily_reward/ui_daily_reward.h"
#include "framework/ui/window_types.h"
#include "home/map_pop_manager.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/features/live_event.h"
#include "shell/settings/lumenhall_setting_data.h"

namespace lh {

void MapPopManager::PopUIDailyReward() {
  // The window after a level and the bundle in DailyRewardEvent use the same test. Change them
  // together, or the window could be asked for when its bundle was not.
  if (IsOn(DailyRewardManager::instance)) {
    SetPopWindowInMap<UIDailyReward>(8, true, true);
  }
}

// The home-entry hook uses DailyRewardManager::instance without a check, so the manager must have
// been made by then. That hook also refreshes whether the reward is active, so a change of switch
// or level counts from the next DetectActive, not at once.
LiveEvent DailyRewardEvent() {
  return {.name = "daily_reward",
          .switchKey = "DailyReward",
          .switchDefault = true,
          .settings = {Recorded<dailyRewardSetting>()},
          .bundles = {{20, "ui/ui_daily", [] { return IsOn(DailyRewardManager::instance); }}},
          .windows = [] { WindowTypes::Register<UIDailyReward>(); },
          .makeWithEvents = {70, [](LumenhalleApp& app) { app.Own<DailyRewardManager>(); }},
          .onHomeEnter = {20, [] { DailyRewardManager::instance->DetectActive(); }},
          .afterLevel = {10, &MapPopManager::PopUIDailyReward}};
}

}  // namespace lh
