// The endless chain as the rest of the game meets it.

#include "events/endless_rewards/endless_rewards_manager.h"
#include "events/endless_rewards/endless_rewards_setting_data.h"
#include "events/endless_rewards/ui_endless_rewards.h"
#include "framework/ui/window_types.h"
#include "home/map_pop_manager.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/features/live_event.h"
#include "shell/settings/lumenhall_setting_data.h"

namespace lh {

// NeedPop has a side effect: asking clears the mark, so its answer must be used at once. A later
// home visit then pops nothing until LoadData sets the mark again, as it does for each new window.
void MapPopManager::PopEndlessReward() {
  if (EndlessRewardsManager::Instance && EndlessRewardsManager::Instance->NeedPop()) {
    SetPopWindowInMap<UIEndlessRewards>(5, true, true);
  }
}

/// Its button on the home's panel, beside this file.
LiveEvent::HomeButton EndlessRewardsHomeButton();

LiveEvent EndlessRewardsEvent() {
  // The switch key is the string that the manager's SwitchIsOn and DetectActive also look up, so
  // the three must change together.
  return {.name = "endless_rewards",
          .switchKey = "EndlessReward",
          .switchDefault = true,
          .settings = {Recorded<endlessRewardsSettingData>()},
          .windows = [] { WindowTypes::Register<UIEndlessRewards>(); },
          .makeWithPlayer = {10, [](LumenhalleApp& app) { app.Own<EndlessRewardsManager>(); }},
          .onHomeVisit = {110, &MapPopManager::PopEndlessReward},
          .homeButton = EndlessRewardsHomeButton()};
}

}  // namespace lh
