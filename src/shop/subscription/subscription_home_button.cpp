// The subscription's button on the home's panel, there while the subscription is on sale.

#include "home_ui/hud_button_kit.h"
#include "shell/features/live_event.h"
#include "shop/subscription/subscribe_manager.h"
#include "shop/subscription/ui_subscription.h"

namespace lh {
namespace {

using namespace hud;

void FindSubscription() {
  const Ref<Button> button = FindOnPanel<Button>("SubscriptionBt");
  HudManager::AddClickEvent(button, [] { CurrentState().UI.Pop<UISubscription>(); });
  AppExtensions::SetActive(button, SubscribeManager::IsActive());
}

}  // namespace

LiveEvent::HomeButton SubscriptionHomeButton() {
  return {.order = 5,
          .node = "SubscriptionBt",
          .column = HomeColumn::Left,
          .find = FindSubscription,
          .texts = {"UISubscribe_title"}};
}

}  // namespace lh
