/*
 * Shows the first-day gift and sends its purchase. Each show copies the current package's gifts
 * into giftItems, and slot 0 then drives the panel, both prices and the buy button. An empty slot
 * 0 means there is nothing to sell, and OnBuy does nothing. The countdown text is refreshed
 * separately, on update.
 */
#include "shop/volatile_gift/ui_first_day_gift.h"

#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/localization/localization_manager.h"
#include "framework/util/app_extensions.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "shell/data/global_vars.h"
#include "shell/time/count_down_manager.h"
#include "shop/ads/ads_adapter.h"
#include "shop/purchases/purchase_manager.h"
#include "shop/purchases/purchase_setting.h"

namespace lh {
namespace {

/// A gift's discount is kept in tenths.
constexpr float kTenths = 10;

void ClosePop() {
  App::Instance->CurentState()->UI.ClosePop();
}

}  // namespace

void UIFirstDayGift::OnCreate() {
  buttonClose = Find<Button>("ButtonClose");
  AddClickEvent(buttonClose, [] { ClosePop(); });
  tip = Find<Text>("Tip");
  transUserA = Find<Node>("FirstDayBG1");
  m_firstDayType1 = Find<Button>("FirstDayGitrBuy1");
  AddClickEvent(m_firstDayType1, {this, &UIFirstDayGift::OnBuy});
  time = Find<Text>("Time");
}

void UIFirstDayGift::OnPreShow() {
  // Without an ads adapter the player counts as not having bought ad removal, so the flag is
  // shown.
  const bool adsRemoved = GlobalVars::Ads && GlobalVars::Ads->HasBuyRemoveAds();
  AppExtensions::SetActive(Find<Node>("RemoveAdsFlag"), !adsRemoved);
  RefreshFistDayBag();
}

void UIFirstDayGift::RefreshFistDayBag() {
  const std::shared_ptr<VolatileGiftManager::PackageItem> package = VolatileGiftManager::Instance->GetCurrentPackage();
  if (!package) {
    return;
  }
  // A named empty list lets the reference below bind to either choice without copying; the local
  // package pointer keeps the real list alive.
  const std::vector<VolatileGiftManager::GiftItem> none;
  const std::vector<VolatileGiftManager::GiftItem>& gifts = package->gifts ? *package->gifts : none;
  for (size_t k = 0; k < giftItems.size(); ++k) {
    // Slots past the end of the list are cleared, so a package with one gift leaves slot 1 empty
    // and nothing remains from an earlier refresh.
    giftItems.at(k) = k < gifts.size() ? std::optional(gifts.at(k)) : std::nullopt;
  }
  // Without a gift that can be sold the offer's panel stays hidden: there is nothing to order.
  if (!giftItems.at(0)) {
    LogError("the first-day package " + package->id + " has no gift");
  }
  const bool isShown = giftItems.at(0) && VolatileGiftManager::HasProduct(*giftItems.at(0));
  AppExtensions::SetActive(transUserA, isShown);
  if (!isShown) {
    // Clearing the slot makes GetGift and OnBuy agree with the hidden panel, even when the package
    // has a gift but HasProduct refused it.
    giftItems.at(0).reset();
    return;
  }
  const VolatileGiftManager::GiftItem& gift = *giftItems.at(0);
  const int code = PurchaseSetting::Instance().GetPurchaseItem(gift.price)->code;
  const Ref<Node> button = m_firstDayType1->GetNode();
  GetChildComponent<Text>("TextPriceNew", button)->SetText(PurchaseManager::GetStorePurchaseString(code));
  // A stored discount of 6 is passed as 6 / 10 = 0.6.
  GetChildComponent<Text>("TextPriceOld", button)
      ->SetText(PurchaseManager::GetStoreBeforeDiscountString(code, gift.discount / kTenths));
  tip->SetText(LocalizationManager::GetLocalizationStr("UIFirstDayGift_Tip1"));
}

void UIFirstDayGift::OnUpdate() {
  if (Activite()) {
    time->SetText(CountDownManager::Instance->GetCountDownStr(VolatileGiftManager::kFirstDayCountDown,
                                                              CountDownType::Local, false));
  }
}

void UIFirstDayGift::OnBuy() {
  if (giftItems.at(0)) {
    // The first-day source matters: CountGiftPurchase ends the offer only for that source or its
    // sibling.
    VolatileGiftManager::Instance->BuyGift(*giftItems.at(0), VolatileGiftManager::kFirstDayGiftA);
  }
}

void UIFirstDayGift::OnBackKey() {
  UIWindow::OnBackKey();
  ClosePop();
}

}  // namespace lh
