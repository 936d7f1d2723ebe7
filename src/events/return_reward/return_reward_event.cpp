// The return gift as the rest of the game meets it.

#include "events/return_reward/return_reward_manager.h"
#include "events/return_reward/return_reward_setting.h"
#include "events/return_reward/ui_return_reward.h"
#include "framework/ui/window_types.h"
#include "home/map_pop_manager.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/features/live_event.h"
#include "shell/settings/lumenhall_setting_data.h"

namespace lh {

// Goes by the manager's state as DetectActive last left it, which is why the event below refreshes
// it on entering home.
void MapPopManager::PopUIReturnReward() {
  if (IsOn(ReturnRewardManager::instance)) {
    SetPopWindowInMap<UIReturnReward>(1, true, true);
  }
}

// The manager's constructor sets the shared instance that onHomeEnter calls through, so the
// manager has to be made first. The switch key must stay the one that DetectActive asks
// ModuleSwitch for.
LiveEvent ReturnRewardEvent() {
  return {.name = "return_reward",
          .switchKey = "ReturnReward",
          .switchDefault = true,
          .settings = {Recorded<returnRewardSetting>()},
          .windows = [] { WindowTypes::Register<UIReturnReward>(); },
          .makeWithEvents = {60, [](LumenhalleApp& app) { app.Own<ReturnRewardManager>(); }},
          .onHomeEnter = {10, [] { ReturnRewardManager::instance->DetectActive(); }},
          .onHomeVisit = {90, &MapPopManager::PopUIReturnReward}};
}

}  // namespace lh
