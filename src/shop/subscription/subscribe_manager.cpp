/*
 * Keeps whether the player is subscribed, and two saved dates that tell whether each of the day's
 * perks has been used. Construction takes the store's answer and loads the dates; from then on the
 * date setters write through to the database, so memory and storage agree. A purchase runs from
 * BuySubscribe through the store to OnSubscribeSuccess, which pays the welcome reward but leaves
 * isSubscribed alone. The hearts are refreshed whenever that flag is set.
 */
#include "shop/subscription/subscribe_manager.h"

#include <stdexcept>

#include "events/rewards/game_reward_manager.h"
#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/localization/localization_manager.h"
#include "framework/ui/ui_window_manager.h"
#include "home_ui/hud_manager.h"
#include "level/game_logic.h"
#include "shell/analytics/fire_base_dimension.h"
#include "shell/analytics/ga.h"
#include "shell/data/db.h"
#include "shell/data/global_vars.h"
#include "shell/data/heart_manager.h"
#include "shell/flags/module_switch.h"
#include "shell/windows/ui_game_tips.h"
#include "shop/ads/ads_adapter.h"
#include "shop/purchases/order_outcome.h"
#include "shop/purchases/purchase_manager.h"
#include "shop/subscription/subscription_config.h"
#include "stage/config/add_step_config.h"

namespace lh {
namespace {

constexpr float kToastSeconds = 2;
/// The moves that a subscription bought inside a level adds once its welcome reward has been shown.
constexpr int kWelcomeSteps = 5;
// Indexed by the number that UISubscription::PopIndex returns, so the two must keep the same
// order.
constexpr const char* kPopEvents[] = {"Subscribe:pop", "Subscribe:popFromAddStep", "Subscribe:popFromShop"};

// A missing key reads as zero ticks, a date far in the past, so a perk that was never used counts
// as due.
DateTime ReadDate(std::string_view key) {
  return DateTime(DB::GetLong(key, 0));
}

void WriteDate(std::string_view key, DateTime date) {
  DB::SetLong(key, date.Ticks());
}

void LogBoth(std::string_view name) {
  GA::LogEvent(name);
  FireBaseDimension::LogEvent(name);
}

// Runs later, when the rewards are through and the level may be gone: then no moves are added, but
// the user info is still hidden.
void AddWelcomeSteps() {
  if (GameLogic::Instance) {
    GameLogic::Instance->AddStepExtras({.price = 0, .step = kWelcomeSteps}, true);
  }
  HudManager::HideUserInfo();
}

/// False when the catalogue lacks the product.
bool AnswerOf(const PurchaseManager::PurchaseInterface& store) {
  const PurchaseSetting::PurchaseItem* product =
      PurchaseSetting::Instance().GetPurchaseItem(SubscribeManager::SubscribePayIndex);
  return product && store.IsSubscribe(product->purchaseId);
}

}  // namespace

SubscribeManager::SubscribeManager() {
  Register();
  // Without a store, as before the purchases have loaded, nobody is subscribed and nothing is stored.
  if (const PurchaseManager::PurchaseInterface* store = PurchaseManager::Store()) {
    Start(AnswerOf(*store));
  }
}

SubscribeManager::SubscribeManager(bool subscribed) {
  Register();
  Start(subscribed);
}

void SubscribeManager::Register() {
  // Both constructors register first, so a second manager throws before it can change the hearts
  // or the saved dates.
  if (Instance) {
    throw std::logic_error("重复的单例!");
  }
  Instance = this;
}

void SubscribeManager::Start(bool subscribed) {
  Init(subscribed);
  // This check is made once for each saved database: a player found subscribed now is marked, one
  // who subscribes later is not. Init has to come first, as it sets isSubscribed.
  if (DB::GetInt("CheckedSubscripe") == 0) {
    DB::SetInt("CheckedSubscripe", 1);
    if (isSubscribed) {
      DB::SetInt("ExcludeSubscripeTestUser", 1);
    }
  }
}

SubscribeManager::~SubscribeManager() = default;

void SubscribeManager::Init(bool subscribed) {
  isSubscribed = subscribed;
  HeartManager::RefreshHeartBySubscribe(isSubscribed);
  // Written back at once, so that the keys exist from the first start on.
  SetLastRewardDate(ReadDate(KEY_LAST_REWARD_DATE));
  SetLastAddStepDate(ReadDate(KEY_LAST_ADDSTEP_DATE));
}

bool SubscribeManager::IsActive() {
  return ModuleSwitch::Instance().Get("Subscription").IsActive();
}

// Use this rather than the field, so that the hearts follow the change.
void SubscribeManager::SetIsSubscribed(bool value) {
  isSubscribed = value;
  HeartManager::RefreshHeartBySubscribe(value);
}

void SubscribeManager::SetLastRewardDate(DateTime date) {
  lastRewardDate = date;
  WriteDate(KEY_LAST_REWARD_DATE, date);
}

void SubscribeManager::SetLastAddStepDate(DateTime date) {
  lastAddStepDate = date;
  WriteDate(KEY_LAST_ADDSTEP_DATE, date);
}

/// Any other day counts, also one ahead of the clock: a clock set back renews the perks.
bool SubscribeManager::IsToday(DateTime date) {
  // The calendar day decides, not a span of 24 hours: a perk used at 23:59 is due again at 00:00.
  return date.Date() == GlobalVars::TimeNow().Date();
}

bool SubscribeManager::NeedSendDailyReward() const {
  return isSubscribed && !IsToday(lastRewardDate);
}

void SubscribeManager::SetNeedSendDailyReward(bool /*value*/) {
  SetLastRewardDate(GlobalVars::TimeNow().Date());
}

// Players in the B group for subscription rewards do not get the half-price moves, whatever the
// date.
bool SubscribeManager::CanUseAddStepDiscount() const {
  return isSubscribed && !GlobalVars::SubscribeRewardBUser() && !IsToday(lastAddStepDate);
}

void SubscribeManager::SetCanUseAddStepDiscount(bool /*value*/) {
  SetLastAddStepDate(GlobalVars::TimeNow().Date());
}

// ---- Buying

void SubscribeManager::BuySubscribe() {
  if (isSubscribed) {
    UIWindowManager::Instance->Get<UIGameTips>()->ShowTextTips(
        LocalizationManager::GetLocalizationStr("Subscribe_TipInfo_Subscribed"), kToastSeconds, false);
    return;
  }
  // Overwrites any source that an opener left, just before the order starts.
  GlobalVars::PurchaseSource = GlobalVars::IsInLevel() ? "SubscriptionInGame" : "Subscription";
  PurchaseManager::Subscription().OnComplete({this, &SubscribeManager::OnSubscribeSuccess}).Start();
}

void SubscribeManager::OnSubscribeSuccess(const PurchaseOrder& order) {
  if (!IsOrderComplete(order)) {
    return;
  }
  for (const CommonReward& give : order.gives) {
    give.Accept("Subscribe_VIP");
  }
  GameRewardManager& rewards = *GameRewardManager::Instance;
  // Asked when the order completes, not when it was started. The callback is registered and the
  // window stack cleared before Show, since clearing afterwards could take the reward's window
  // along.
  if (GlobalVars::IsInLevel()) {
    rewards.OnAllComplete(AddWelcomeSteps);
    App::Instance->CurentState()->UI.ClearWindowStack();
  }
  rewards.Show(WindowMode::Pop);
  LogEventSubscribeBuy();
}

// The date written at the end is what turns NeedSendDailyReward false. An empty list of rewards
// still uses up the day.
void SubscribeManager::SendDailyReward() {
  const SubscriptionConfig& config = SubscriptionConfig::Instance();
  const auto& rewards = GlobalVars::SubscribeRewardBUser() ? config.UserBDailyRewards : config.DailyRewards;
  for (const CommonReward& reward : rewards) {
    reward.Accept("Subscribe_Daily");
  }
  SetNeedSendDailyReward(false);
}

void SubscribeManager::RemoveAds() {
  if (GlobalVars::Ads) {
    GlobalVars::Ads->SetHasBuyRemoveAds(true);
  }
}

// ---- Analytics

void SubscribeManager::LogEventSubscribePop(int popIndex) {
  if (popIndex >= 0 && popIndex < static_cast<int>(std::size(kPopEvents))) {
    LogBoth(kPopEvents[popIndex]);
  }
}

void SubscribeManager::LogEventSubscribeClick() {
  LogBoth("Subscribe:click");
}

void SubscribeManager::LogEventSubscribeBuy() {
  LogBoth("Subscribe:buy");
}

}  // namespace lh
