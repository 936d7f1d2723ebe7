// The subscription's entry into the home, which it shares with the live events.

#include "framework/ui/window_types.h"
#include "home/map_pop_manager.h"
#include "shell/features/live_event.h"
#include "shell/flags/module_switch.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "shop/subscription/subscribe_manager.h"
#include "shop/subscription/subscription_config.h"
#include "shop/subscription/ui_subscription.h"
#include "shop/subscription/ui_subscription_daily_reward.h"

namespace lh {

// Asks anew at each call, so once today's reward is taken nothing pops until the date changes.
// Before the manager exists nothing pops either.
void MapPopManager::PopSubscribeDailyReward() {
  if (SubscribeManager::Instance && SubscribeManager::Instance->NeedSendDailyReward()) {
    SetPopWindowInMap<UISubscriptionDailyReward>(2, true, true);
  }
}

/// Its button on the home's panel, beside this file.
LiveEvent::HomeButton SubscriptionHomeButton();

// Ties the feature's settings record, bundle, two windows, check on a home visit and button into
// one entry. The bundle's condition reads the same switch as SubscribeManager::IsActive, so the
// bundle and the button's visibility follow one setting.
LiveEvent SubscriptionEvent() {
  return {.name = "subscription",
          .switchKey = "Subscription",
          .settings = {Recorded<subscriptionConfig>()},
          .bundles = {{50, "ui/ui_subscription", [] { return ModuleSwitch::Instance().Get("Subscription").IsActive(); },
                       false}},
          .windows = [] { WindowTypes::Register<UISubscription, UISubscriptionDailyReward>(); },
          .onHomeVisit = {10, &MapPopManager::PopSubscribeDailyReward},
          .homeButton = SubscriptionHomeButton()};
}

}  // namespace lh
