/*
 * Fills the offer for the current piggy and hands its buy button to the manager's purchase. Each
 * showing reads the player's level again, and the capacities and sprite numbers follow from it.
 * Both prices come from one purchase code, so they speak of the same product. Leaving uses the
 * shared CloseToExtraSteps, as the bank window does.
 */
#include "events/piggy_bank/ui_piggy_buy.h"

#include <optional>
#include <string>

#include "events/piggy_bank/piggy_bank_manager.h"
#include "events/piggy_bank/piggy_windows.h"
#include "framework/app/app.h"
#include "framework/localization/localization_manager.h"
#include "framework/util/app_extensions.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/data/global_vars.h"
#include "shell/data/local_user.h"
#include "shop/ads/ads_adapter.h"
#include "shop/purchases/purchase_manager.h"

namespace lh {
namespace {

using piggy_windows::SetText;

/// The crossed-out price is the price at this discount.
constexpr float kShownDiscount = 0.5f;

// Also false while GlobalVars::Ads is not set, and the window then still presents the removal of
// ads.
bool AdsRemoved() {
  return GlobalVars::Ads && GlobalVars::Ads->HasBuyRemoveAds();
}

}  // namespace

void UIPiggyBuy::OnCreate() {
  picNextCount = Find<Text>("NextCount");
  picNowCount = Find<Text>("NowCount");
  tipNextCount = Find<Text>("NextLevelCount");
  currentCount = Find<Text>("CurrentCount");
  m_cost = Find<Text>("BuyText");
  m_fakeCost = Find<Text>("NormalCost");
  buyBtn = Find<Button>("ButtonBuy");
  closeBtn = Find<Button>("ButtonClose");
  AddClickEvent(buyBtn, [] { return PiggyBankManager::instance->BuyPiggyBank(); });
  AddClickEvent(closeBtn, [this] { OnBackKey(); });
}

void UIPiggyBuy::OnPreShow() {
  // Opened for the first two piggies only, so the next one exists.
  const int level = LocalUser::Current().PiggyLevel;
  const auto capacities = PiggyBankManager::maxReward();
  SetText(picNowCount, std::to_string(piggy_windows::CurrentMax()));
  // The table is indexed by level: at level 0 the next capacity is entry 1. The bound keeps the
  // index inside the table, and with no next piggy both texts become empty.
  const std::string next = level + 1 < PiggyBankManager::kPiggies ? std::to_string(capacities[level + 1]) : "";
  SetText(picNextCount, next);
  SetText(tipNextCount, next);
  SetText(currentCount, std::to_string(PiggyBankManager::instance->CurDiamondCount()));
  ShowPrices();
  ShowEditionPictures();
  AppExtensions::SetActive(Find<Node>("UnderFlag"), piggy_windows::InLevel());
}

void UIPiggyBuy::ShowPrices() {
  const std::optional<int> code = PiggyBankManager::instance->CurPurchaseCode();
  // Without a purchase code both prices are emptied, so none is left over from an earlier showing.
  SetText(m_cost, code ? PurchaseManager::GetStorePurchaseString(*code) : std::string());
  SetText(m_fakeCost, code ? PurchaseManager::GetStoreBeforeDiscountString(*code, kShownDiscount) : std::string());
}

void UIPiggyBuy::ShowEditionPictures() {
  // Skins other than Skin1 only switch the flag node and stop here; Skin1 goes on to a worded tip
  // and pictures chosen by level.
  if (App::Skin() != AppSkin::Skin1()) {
    AppExtensions::SetActive(Find<Node>("RemoveAdsFlag"), !AdsRemoved());
    return;
  }
  const int level = LocalUser::Current().PiggyLevel;
  const Ref<Text> tip = Find<Text>("RemoveAdsTip");
  AppExtensions::SetActive(tip, true);
  SetText(tip, LocalizationManager::GetLocalizationStr(AdsRemoved() ? "UI_Tip_SuperReward" : "UI_Tip_RemoveAds"));
  // This picture is numbered by the current piggy and the icon below by the next one: level 0
  // gives a_bank_piggy_upgrade1 and c_bank_piggy_icon2.
  AppExtensions::SetSprite(Find<Image>("MidPic"), "a_bank_piggy_upgrade" + std::to_string(level + 1));
  const Ref<Image> piggy = Find<Image>("Piggy");
  AppExtensions::SetActive(piggy, true);
  AppExtensions::SetSprite(piggy, "c_bank_piggy_icon" + std::to_string(level + 2));
}

void UIPiggyBuy::OnBackKey() {
  piggy_windows::CloseToExtraSteps();
}

}  // namespace lh
