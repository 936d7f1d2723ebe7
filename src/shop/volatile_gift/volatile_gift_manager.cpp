/*
 * Reads the gift configuration, picks the one package to offer, and carries a purchase from the
 * request to the reward. InitData must run before DetectActive, which yields false until the read
 * is done. RefreshGiftPackage then sets currentPackage, which the window, countdown and bundle
 * methods rely on. A completed order grants its rewards, counts the purchase and refreshes, so the
 * choice is made again after a sale. Days away may arrive early, and wait in m_pendingLeaveDays
 * until they can be applied.
 */
#include "shop/volatile_gift/volatile_gift_manager.h"

#include <algorithm>
#include <any>
#include <array>
#include <cstdio>

#include "events/rewards/game_reward_manager.h"
#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/game_debug.h"
#include "framework/localization/localization_manager.h"
#include "framework/message_center.h"
#include "framework/message_name.h"
#include "home/map_pop_manager.h"
#include "platform/core/text.h"
#include "resources/bundles/game_bundle_manager.h"
#include "shell/data/global_vars.h"
#include "shell/flags/cloud_flag.h"
#include "shell/flags/module_switch.h"
#include "shell/time/count_down_manager.h"
#include "shell/windows/ui_message_box.h"
#include "shop/ads/ads_adapter.h"
#include "shop/purchases/purchase_manager.h"
#include "shop/purchases/purchase_setting.h"
#include "shop/volatile_gift/ui_christmas_gift.h"
#include "shop/volatile_gift/ui_first_day_gift.h"
#include "shop/volatile_gift/ui_volatile_gift.h"

namespace lh {
namespace {

constexpr const char* kConfigTag = "GiftPackage";
constexpr const char* kTag = "VolatileGiftManager";
/// From this many whole days left the countdown shows days.
constexpr int kDaysShownFrom = 3;

StateUI& CurrentUI() {
  return App::Instance->CurentState()->UI;
}

/// The window that sells the gifts of a package of this type.
Ref<UIWindow> WindowOf(VolatileGiftManager::PackageType type) {
  // Normal and ComeBack packages share UIVolatileGift through the default case.
  switch (type) {
    case VolatileGiftManager::PackageType::Christmas:
      return CurrentUI().Get<UIChristmasGift>();
    case VolatileGiftManager::PackageType::FirstDay:
      return CurrentUI().Get<UIFirstDayGift>();
    default:
      return CurrentUI().Get<UIVolatileGift>();
  }
}

// The hours come from the total ticks, so they run past 24: 2 days, 23 hours and 5 minutes gives
// "71:05:00".
std::string Clock(TimeSpan left) {
  const int64_t hours = left.Ticks() / kTicksPerHour;
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%02lld:%02d:%02d", static_cast<long long>(hours), left.Minutes(),
                left.Seconds());
  return text.data();
}

void ShowOrderFailure(const char* title, const char* text) {
  UIWindowManager::Instance->Get<UIMessageBox>()
      ->SetTitle(LocalizationManager::GetLocalizationStr(title))
      .SetTips(LocalizationManager::GetLocalizationStr(text))
      .SetCenterButton()
      .ShowMessage();
}

// A single pop-up follows once all the rewards are accepted. The order also sets the remove-ads
// mark, unless it is set already or there is no ads adapter.
void GrantOrder(const PurchaseOrder& order, const std::string& source) {
  for (const CommonReward& reward : order.gives) {
    reward.Accept(source);
  }
  GameRewardManager::Instance->Show(WindowMode::Pop);
  if (GlobalVars::Ads && !GlobalVars::Ads->HasBuyRemoveAds()) {
    GlobalVars::Ads->SetHasBuyRemoveAds(true);
  }
}

}  // namespace

// The configuration.

std::shared_ptr<VolatileGiftManager::GiftPackageConfig> VolatileGiftManager::ReadConfig(const std::string& text,
                                                                                        const char* failure) {
  // A malformed text ends here as a log line and a null result, so InitData can go on to its next
  // source.
  try {
    auto read = std::make_shared<GiftPackageConfig>();
    ReadJsonText(text, *read);
    return read;
  } catch (const std::exception& error) {
    GameDebug::LogError(kConfigTag, std::string(failure) + ": " + error.what());
    return nullptr;
  }
}

std::shared_ptr<VolatileGiftManager::GiftPackageConfig> VolatileGiftManager::ReadLocalConfig() {
  constexpr const char* kFailure = "GiftPackageConfig is null in local";
  const std::shared_ptr<TextAsset> asset = GameBundleManager::GetTextAsset(kConfigName);
  if (!asset) {
    GameDebug::LogError(kConfigTag, kFailure);
    return nullptr;
  }
  return ReadConfig(asset->Text(), kFailure);
}

void VolatileGiftManager::InitData() {
  if (m_isInit) {
    return;
  }
  config = nullptr;
  // While the first-day offer may open, the bundled file wins, and the remote flag is asked only
  // if that file fails. Otherwise the remote text comes first, and a blank or malformed one falls
  // back to the bundled file.
  if (IsFirstDayGiftAvaliable(false)) {
    config = ReadLocalConfig();
  }
  const std::string remote = config ? std::string() : CloudFlag::Instance().GetStringFlag(kConfigName);
  if (!config && !IsBlank(remote)) {
    config = ReadConfig(remote, "GiftPackageConfig is null in cloud");
  }
  if (!config) {
    config = ReadLocalConfig();
  }
  // Set even when no source gave a configuration: the read is not tried again, and config may stay
  // null.
  m_isInit = true;
}

void VolatileGiftManager::DetectActive() {
  m_isActive = ModuleSwitch::Instance().Get("VolatileGift").IsActive() && m_isInit;
}

// The current package.

void VolatileGiftManager::RefreshGiftPackage() {
  currentPackage = nullptr;
  // The switch is read directly and not through m_isActive, so a package can be picked before the
  // manager is active; GetCurrentPackage hides it until then.
  if (!ModuleSwitch::Instance().Get("VolatileGift").IsActive() || !m_isInit) {
    return;
  }
  // Comes before the loop so that userLeaveDays is settled when the packages are checked.
  ApplyLeaveDays();
  if (config) {
    for (PackageItem& package : config->package) {
      // The strict comparison lets the earlier entry win a tie: of open packages with priorities
      // 5, 2 and 2, the second is taken.
      if (IsActivePackage(&package) && (!currentPackage || package.priority < currentPackage->priority)) {
        // Points at one element but shares ownership of the whole configuration, so the package
        // outlives a replaced config. The vector must not be resized while such a pointer is held.
        currentPackage = std::shared_ptr<PackageItem>(config, &package);
      }
    }
  }
  if (!currentPackage) {
    RemoveWindowsFromQueue();
  }
  // Also sent with a null package, which tells listeners that nothing is on offer.
  MessageCenter::Instance().SendMessage(MessageName::ON_VOLATILE_GIFT_REFRESH, {std::any(currentPackage)});
}

// The NeedLoad methods set these flags, so a window whose bundle was not asked for is left alone.
void VolatileGiftManager::RemoveWindowsFromQueue() const {
  if (m_isInitedChrismasBundle) {
    MapPopManager::RemoveWindow("UIChristmasGift");
  }
  if (m_isInitedNormalBundle) {
    MapPopManager::RemoveWindow("UIVolatileGift");
    MapPopManager::RemoveWindow("UIFirstDayGift");
  }
}

Ref<UIWindow> VolatileGiftManager::GetPackageWindow() const {
  if (!m_isActive || !currentPackage) {
    return {};
  }
  return WindowOf(currentPackage->type);
}

void VolatileGiftManager::PopGiftPackage() {
  if (!m_isActive) {
    return;
  }
  // A tap without a current package only picks again; it opens no window itself.
  if (!currentPackage) {
    RefreshGiftPackage();
    return;
  }
  CurrentUI().Pop(WindowOf(currentPackage->type));
}

std::string VolatileGiftManager::GetPackageCountDownStr() const {
  if (!currentPackage) {
    return "";
  }
  // The first-day offer runs on its own local countdown, not on a window start and a duration.
  if (currentPackage->type == PackageType::FirstDay) {
    return CountDownManager::Instance->GetCountDownStr(kFirstDayCountDown, CountDownType::Local, false);
  }
  const std::optional<DateTime> start = WindowStart(*currentPackage);
  if (!start) {
    return "";
  }
  const DateTime end = start->AddHours(currentPackage->duration);
  // A window may end between two refreshes: it then shows no time left rather than a time below zero.
  const TimeSpan left = std::max(end - GlobalVars::TimeNow(), TimeSpan());
  // Whole days decide: 3 days and 5 hours shows 3 with the day text, while one second less than 3
  // days shows "71:59:59".
  if (left.Days() >= kDaysShownFrom) {
    return std::to_string(left.Days()) + LocalizationManager::GetLocalizationStr("Text_Day");
  }
  return Clock(left);
}

// Buying.

bool VolatileGiftManager::HasProduct(const GiftItem& gift) {
  if (PurchaseSetting::Instance().GetPurchaseItem(gift.price)) {
    return true;
  }
  GameDebug::LogError(
      kTag, "no product has the price of the gift " + gift.id + ": " + PurchaseManager::PriceText(gift.price));
  return false;
}

void VolatileGiftManager::BuyGift(const GiftItem& gift, const std::string& source) {
  // Without a product no order starts, and PurchaseSource keeps its old value.
  if (!HasProduct(gift)) {
    return;
  }
  GlobalVars::PurchaseSource = source;
  // The manager lives as long as the game, so the grant does not depend on the window that asked for it.
  PurchaseManager::BuyVolatileGift(gift)
      .OnComplete([source](const PurchaseOrder& order) {
        if (VolatileGiftManager::Instance) {
          VolatileGiftManager::Instance->OnBuyGiftPackage(order, source);
        }
      })
      .Start();
}

void VolatileGiftManager::OnBuyGiftPackage(const PurchaseOrder& order, const std::string& source) {
  switch (order.state) {
    case OrderState::Complete:
      GrantOrder(order, source);
      // Counted before the refresh, so the next choice is made with this purchase on record. The
      // order's title serves as the gift id.
      CountGiftPurchase(order.title, source);
      RefreshGiftPackage();
      break;
    case OrderState::Cancel:
      ShowOrderFailure("Purchase_TipTitle_Canceled", "Purchase_Tip_Canceled");
      break;
    case OrderState::Error:
      ShowOrderFailure("Purchase_TipTitle_Error", "Purchase_Tip_Error");
      break;
    default:
      break;
  }
}

// Days away.

void VolatileGiftManager::SetUserLeaveDays(int spaceDays) {
  m_pendingLeaveDays = spaceDays;
  ApplyLeaveDays();
}

void VolatileGiftManager::ApplyLeaveDays() {
  // The days stay pending until the manager is active and has a configuration. A stored 0 is
  // pending too.
  if (!m_pendingLeaveDays || !m_isActive || !config) {
    return;
  }
  // Taking the value empties the slot, so later refreshes leave userLeaveDays as it is until new
  // days arrive.
  const int spaceDays = *std::exchange(m_pendingLeaveDays, std::nullopt);
  userLeaveDays = 0;
  for (const PackageItem& package : config->package) {
    // Days that satisfy no come-back package count as 0. With packages asking for 5 and 14 days, 7
    // days away sets 7, and 3 days away sets 0.
    if (package.type == PackageType::ComeBack && package.leaveDays <= spaceDays) {
      userLeaveDays = spaceDays;
      return;
    }
  }
}

// The home's bundles.

bool VolatileGiftManager::NeedLoadChristmasGift() {
  const bool isWanted = m_isActive && currentPackage && currentPackage->type == PackageType::Christmas;
  // Once set, the flag stays set after the package closes, so RemoveWindowsFromQueue can still
  // take the window out.
  m_isInitedChrismasBundle |= isWanted;
  return isWanted;
}

bool VolatileGiftManager::NeedLoadNormalGift() {
  // The type is not checked here, so any current package asks for this bundle.
  const bool isWanted = m_isActive && currentPackage;
  m_isInitedNormalBundle |= isWanted;
  return isWanted;
}

}  // namespace lh
