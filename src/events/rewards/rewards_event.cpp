// The rewards as the rest of the game meets them.

#include "events/rewards/common_reward.h"
#include "events/rewards/game_reward_manager.h"
#include "home/map_pop_manager.h"
#include "home_ui/ui_new_item.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/features/live_event.h"
#include "shell/settings/lumenhall_setting_data.h"

namespace lh {

// Login coins are credited at once, while their window only joins the home's queue, so the player
// keeps them even if it never opens.
void MapPopManager::PopLoginRewardCoins(int coins, const std::string& source) {
  const Ref<GameRewardManager> rewards = GameRewardManager::Instance;
  if (!rewards) {
    return;
  }
  rewards->AppendCoins(coins, source);
  const Ref<UIWindow> window = rewards->GetRewardWindow();
  if (!window) {
    return;
  }
  // The window is asked for anew when the entry is fetched, so it comes from the state that is
  // current then, not from the one that queued it.
  Entry entry{.name = window->Name, .fetch = [] {
                return GameRewardManager::Instance ? GameRewardManager::Instance->GetRewardWindow() : Ref<UIWindow>();
              }};
  // Order 1 differs from the 0 under which the manager queues a grant that the screen could not
  // take.
  SetPopWindowInMap(std::move(entry), 1, false, true);
}

LiveEvent RewardsEvent() {
  return {.name = "rewards",
          .settings = {Recorded<PackageConfig>(), Recorded<collectRaceRewardConfig>()},
          .makeWithEvents = {10, [](LumenhalleApp& app) { app.Own<GameRewardManager>(); }}};
}

}  // namespace lh
