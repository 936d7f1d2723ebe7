/*
 * Shows the subscription's price and state, and passes purchases and restores on to their
 * managers. OnCreate wires the buttons and sets up the test group's board once; OnPreShow
 * refreshes the texts at every show and logs where the player came from. RefreshView reads
 * everything anew, so it also serves after a language change or a restore. PopFrom decides both
 * the logged event and where the back key leads.
 */
#include "shop/subscription/ui_subscription.h"

#include <optional>
#include <string>

#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/localization/localization_manager.h"
#include "framework/message_center.h"
#include "framework/util/app_extensions.h"
#include "level_ui/ui_add_step.h"
#include "platform/core/format.h"
#include "platform/device/device.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "resources/bundles/game_bundle_manager.h"
#include "shell/analytics/fire_base_dimension.h"
#include "shell/analytics/ga.h"
#include "shell/data/global_vars.h"
#include "shell/flags/cloud_flag.h"
#include "shell/windows/ui_game_tips.h"
#include "shell/windows/ui_waiting.h"
#include "shop/ads/ads_adapter.h"
#include "shop/purchases/purchase_manager.h"
#include "shop/shop_window/ui_shop.h"
#include "shop/subscription/subscribe_manager.h"

namespace lh {
namespace {

constexpr const char* kBundle = "ui/ui_subscription";
constexpr float kToastSeconds = 2;
constexpr float kRestoreCloseAfter = 10;
constexpr int kPerkRows = 6;

/// What the two test groups are shown of the welcome reward.
struct WelcomeAmounts {
  const char* gems;
  const char* coins;
};
// These are words for display only: the reward paid comes from the order, so a change here does
// not change what the player gets.
constexpr WelcomeAmounts kGroupA{"1500", "2000"};
constexpr WelcomeAmounts kGroupB{"500", "5000"};

std::string Localized(std::string_view key) {
  return LocalizationManager::GetLocalizationStr(key);
}

bool AdsRemoved() {
  return GlobalVars::Ads && GlobalVars::Ads->HasBuyRemoveAds();
}

bool Subscribed() {
  return SubscribeManager::IsPlayerSubscribed();
}

StateUI& CurrentUI() {
  return App::Instance->CurentState()->UI;
}

void SetText(const Ref<Text>& text, const std::string& value) {
  if (text) {
    text->SetText(value);
  }
}

}  // namespace

void UISubscription::OnCreate() {
  GameBundleManager::LoadBundleSpriteAtlas(kBundle);
  btnClose = Find<Button>("CloseBtn");
  AddClickEvent(btnClose, [this] { OnBackKey(); });
  btnBuy = Find<Button>("BtnBuy");
  // The click is logged before anything is checked, so it also counts for a subscriber, who then
  // gets only a toast.
  AddClickEvent(btnBuy, [] {
    SubscribeManager::LogEventSubscribeClick();
    SubscribeManager::Instance->BuySubscribe();
  });
  btnPrivacy = Find<Button>("BtnPrivacyPolicy");
  AddClickEvent(btnPrivacy, [] { Device::OpenUrl(App::Skin().Url_PrivacyPolicy); });
  btnTerms = Find<Button>("BtnTermsOfUse");
  AddClickEvent(btnTerms, [] { Device::OpenUrl(App::Skin().Url_UserService); });
  m_flagActive = Find<Node>("ImageActive");
  textPrice = Find<Text>("FreeTip");
  textPriceTips = Find<Text>("FreeTips");
  textTip = Find<Text>("Tip");
  // Rewrites the texts while the window is open; otherwise they would keep the old language until
  // the next show.
  MessageCenter::Instance().AddListener(MessageName::ON_LANGUAGE_CHANGE, Callback(this, &UISubscription::RefreshView));
  buttonRestore = Find<Button>("ButtonRestore");
  AddClickEvent(buttonRestore, [this] { Restore(); });
  AppExtensions::SetActive(buttonRestore, false);
  ShowTestGroup();
}

// Only two skins have this board; under the others nothing is looked up or changed. In Item0 to
// Item5 exactly one of the two group nodes ends up active, so a row never shows both variants.
void UISubscription::ShowTestGroup() {
  const AppSkin& skin = App::Skin();
  if (!(skin == AppSkin::Starloft() || skin == AppSkin::Skin3())) {
    return;
  }
  const bool groupB = GlobalVars::SubscribeRewardBUser();
  const WelcomeAmounts& amounts = groupB ? kGroupB : kGroupA;
  SetText(Find<Text>("ABTestDiamondCount"), amounts.gems);
  SetText(Find<Text>("ABTestCoinCount"), amounts.coins);
  const Ref<Node> board = Find<Node>("Board2");
  for (int i = 0; i < kPerkRows; ++i) {
    const Ref<Node> item = Find("Item" + std::to_string(i), board);
    AppExtensions::SetActive(Find("GroupA", item), !groupB);
    AppExtensions::SetActive(Find("GroupB", item), groupB);
  }
}

void UISubscription::OnPreShow() {
  RefreshView();
  ShowRemoveAdsTip();
  const int popIndex = PopIndex();
  // An opener that is neither known window is not logged, and UnderFlag stays as it was.
  if (popIndex < 0) {
    return;
  }
  SubscribeManager::LogEventSubscribePop(popIndex);
  AppExtensions::SetActive(Find<Node>("UnderFlag"), popIndex == 1);
}

// One skin keeps its tip visible and changes the words once the ads are gone. The others have a
// flag that disappears instead.
void UISubscription::ShowRemoveAdsTip() {
  if (App::Skin() == AppSkin::Skin1()) {
    const Ref<Text> tip = Find<Text>("RemoveAdsTip");
    AppExtensions::SetActive(tip, true);
    SetText(tip, Localized(AdsRemoved() ? "UI_Tip_SuperReward" : "UI_Tip_RemoveAds"));
    return;
  }
  AppExtensions::SetActive(Find<Node>("RemoveAdsFlag"), !AdsRemoved());
}

// The result is an index into the event names in SubscribeManager, with 0 for a window opened
// without an opener. A new opener needs a number here and a name there.
int UISubscription::PopIndex() {
  if (!PopFrom) {
    return 0;
  }
  if (PopFrom->IsPopFrom<UIAddStep>()) {
    return 1;
  }
  if (PopFrom->IsPopFrom<UIShop>()) {
    return 2;
  }
  return -1;
}

void UISubscription::RefreshView() {
  const std::string price = PurchaseManager::GetStorePurchaseString(SubscribeManager::SubscribePayIndex);
  SetText(textPriceTips, Format(Localized("UISubscribe_tip3"), price));
  SetText(textTip, Localized("UISubscribe_rule"));
  AppExtensions::SetActive(m_flagActive, Subscribed());
  // A subscriber sees the active label in place of the price, so the choice of price text below is
  // skipped.
  if (Subscribed()) {
    SetText(textPrice, Localized("UI_Flag_Active"));
    return;
  }
  const int freeTimes = CloudFlag::Instance().GetIntFlag("Subscribe_ShowFreeTimes", 0);
  // With the flag at 3, the text with the price appears while VersionOpenTimes is 1 to 3, and the
  // one without it from 4 on. A flag below 1, which includes the default of 0, always gives the
  // price.
  const bool showPrice = freeTimes < 1 || freeTimes >= GlobalVars::VersionOpenTimes();
  SetText(textPrice, showPrice ? Format(Localized("UISubscribe_btn1"), price) : Localized("UI_store_sub1"));
}

// Coming from the extra moves, the player is taken back to that window by popping it again; a
// plain close would not reopen it.
void UISubscription::OnBackKey() {
  if (PopFrom && PopFrom->IsPopFrom<UIAddStep>()) {
    CurrentUI().Pop(PopFrom);
    return;
  }
  CurrentUI().ClosePop();
}

// ---- Restoring

void UISubscription::Restore() {
  if (Subscribed()) {
    UIWindowManager::Instance->Get<UIGameTips>()->ShowTextTips(Localized("Subscribe_TipInfo_Subscribed"), kToastSeconds,
                                                               false);
    return;
  }
  // The waiting window must be up before the restore starts, since an answer that came at once
  // would otherwise hide it before it was shown.
  UIWindowManager::Instance->Get<UIWaiting>()->ShowWaiting(kRestoreCloseAfter, "Loading");
  PurchaseManager::Restore(Callback<void(bool)>(this, &UISubscription::OnRestore));
}

// Runs for both outcomes, so the waiting window goes away after a failure too. The result only
// picks the logged event; what the window shows comes from RefreshView, which asks the manager
// again.
void UISubscription::OnRestore(bool success) {
  Log(Format("Transactions restored.{0}", success ? "True" : "False"));
  UIWindowManager::Instance->Get<UIWaiting>()->HideWaiting();
  RefreshView();
  const char* event = success ? "Subscription:Restore:Success" : "Subscription:Restore:Failed";
  GA::LogEvent(event);
  FireBaseDimension::LogEvent(event);
}

}  // namespace lh
