/*
 * Adds a title and the remove-ads flag to the shared two-bag window.
 */
#include "shop/volatile_gift/ui_volatile_gift.h"

#include "framework/localization/localization_manager.h"
#include "framework/util/app_extensions.h"
#include "platform/core/text.h"
#include "platform/ui/text.h"
#include "shell/data/local_user.h"

namespace lh {

void UIVolatileGift::OnCreate() {
  textTitle = Find<Text>("TextTitle");
  // The base must still run, as it binds the bags that RefreshBag fills.
  UIGiftBags::OnCreate();
}

void UIVolatileGift::OnPreShow() {
  RefreshBag();
  AppExtensions::SetActive(Find<Node>("RemoveAdsFlag"), LocalUser::Current().RemoveADS == 0);
}

void UIVolatileGift::ShowTitle(const VolatileGiftManager::PackageItem& package) {
  // A blank name clears the title instead of being looked up as a localization key.
  textTitle->SetText(IsBlank(package.name) ? std::string() : LocalizationManager::GetLocalizationStr(package.name));
}

}  // namespace lh
