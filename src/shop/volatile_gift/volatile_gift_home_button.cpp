// The gift package's button on the home's panel, with the package's picture and time, while the package shows one.

#include <memory>

#include "framework/message_center.h"
#include "home_ui/hud_button_kit.h"
#include "platform/ui/image.h"
#include "shell/features/live_event.h"
#include "shop/volatile_gift/volatile_gift_manager.h"

namespace lh {
namespace {

using namespace hud;

Ref<Button> button;
/// The package's picture, inside the round frame that the panel's buttons share.
Ref<Image> icon;
Ref<Text> timeText;

void FindVolatileGift() {
  button = FindOnPanel<Button>("ButtonVolatileGift");
  HudManager::AddClickEvent(button, [] { VolatileGiftManager::Instance->PopGiftPackage(); });
  icon = FindIn<Image>(NodeOf(button), "Icon");
  timeText = FindIn<Text>(NodeOf(button), "TimeText");
  HudManager::RefreshGiftButton();
  MessageCenter::Instance().AddListener(MessageName::ON_VOLATILE_GIFT_REFRESH, Action(&HudManager::RefreshGiftButton));
}

void WriteVolatileGiftTime() {
  SetCountdown(button, timeText, VolatileGiftManager::Instance->GetPackageCountDownStr());
}

}  // namespace

void HudManager::RefreshGiftButton() {
  const std::shared_ptr<VolatileGiftManager::PackageItem> package = VolatileGiftManager::Instance->GetCurrentPackage();
  const bool shown = package && package->showIcon;
  if (shown) {
    const bool christmas = package->type == VolatileGiftManager::PackageType::Christmas;
    AppExtensions::SetSprite(icon, christmas ? "christmasgift_icon" : "c_btn_gift");
  }
  AppExtensions::SetActive(button, shown);
}

/// Its refresh is `HudManager::RefreshGiftButton`, which runs as the package changes.
LiveEvent::HomeButton VolatileGiftHomeButton() {
  return {.order = 110,
          .node = "ButtonVolatileGift",
          .column = HomeColumn::Left,
          .find = FindVolatileGift,
          .countdown = WriteVolatileGiftTime};
}

}  // namespace lh
