// The gift packages' entry into the home, which they share with the live events.

#include "framework/ui/window_types.h"
#include "home/map_pop_manager.h"
#include "shell/features/live_event.h"
#include "shop/volatile_gift/ui_christmas_gift.h"
#include "shop/volatile_gift/ui_first_day_gift.h"
#include "shop/volatile_gift/ui_volatile_gift.h"
#include "shop/volatile_gift/volatile_gift_manager.h"

namespace lh {

void MapPopManager::PopVolatileGift() {
  const Ref<VolatileGiftManager> gifts = VolatileGiftManager::Instance;
  const Ref<UIWindow> window = gifts ? gifts->GetPackageWindow() : Ref<UIWindow>();
  if (!window) {
    return;
  }
  const int slot = window->Name == "UIFirstDayGift" ? 1 : 5;
  Entry entry{.name = window->Name, .fetch = [] {
                return VolatileGiftManager::Instance ? VolatileGiftManager::Instance->GetPackageWindow()
                                                     : Ref<UIWindow>();
              }};
  SetPopWindowInMap(std::move(entry), slot, true, false);
}

namespace {

// These two also tell the gift manager that it may open the window.

bool ClaimChristmasGiftBundle() {
  return VolatileGiftManager::Instance->NeedLoadChristmasGift();
}

bool ClaimVolatileGiftBundle() {
  return VolatileGiftManager::Instance->NeedLoadNormalGift();
}

void DetectGifts() {
  VolatileGiftManager& gifts = *VolatileGiftManager::Instance;
  gifts.DetectActive();
  gifts.RefreshGiftPackage();
}

}  // namespace

/// Its button on the home's panel, beside this file.
LiveEvent::HomeButton VolatileGiftHomeButton();

LiveEvent VolatileGiftEvent() {
  return {.name = "volatile_gift",
          .switchKey = "VolatileGift",
          .switchDefault = true,
          .bundles = {{110, "ui/ui_christmasgift", ClaimChristmasGiftBundle},
                      {120, "ui/ui_volatilegift", ClaimVolatileGiftBundle}},
          .windows = [] { WindowTypes::Register<UIVolatileGift, UIChristmasGift, UIFirstDayGift>(); },
          .onHomeEnter = {130, DetectGifts},
          .onHomePrepare = {30, [] { VolatileGiftManager::Instance->InitData(); }},
          .onHomeVisit = {70, &MapPopManager::PopVolatileGift},
          .homeButton = VolatileGiftHomeButton()};
}

}  // namespace lh
