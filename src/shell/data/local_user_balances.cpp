/*
 * Changes the player's balances and reports each change. Coins and gems share one path, `Gain` and
 * `Pay`, which is told by a `Currency` where to store and what to report; festival coins are kept
 * by `FestivalManager` and only share the check and the report. Every coin or gem operation first
 * makes sure that the stored balances are loaded. Won coins can also feed a separate tax pool. The
 * counters on the screen are not touched by any of this and wait for the `Refresh` calls.
 */
#include <algorithm>

#include "events/coin_tax/coin_tax_manager.h"
#include "events/festival/festival_manager.h"
#include "framework/app/app.h"
#include "framework/message_center.h"
#include "shell/analytics/zuvaz_ozezadez_analytics.h"
#include "shell/data/db.h"
#include "shell/data/global_vars.h"
#include "shell/data/local_user.h"
#include "shell/data/request_upload.h"
#include "shell/data/resource_report.h"
#include "shell/settings/lumenhall_setting_data.h"

namespace lh {
namespace {

/// What a won level is expected to pay. More goes into the tax pool, and less comes out of it.
constexpr int kUntaxedLevelCoins = 300;

/// Where a currency is stored, and what the analytics services call it.
struct Currency {
  // Holds the current balance, while `lifetimeKey` holds a sum that `Gain` raises and `Pay` leaves
  // alone.
  std::string_view key;
  std::string_view lifetimeKey;
  std::string_view eventName;
  std::string_view resourceType;
  // Called without a check, so every currency has to supply one.
  void (*reportLifetime)(int total);
};

constexpr Currency kCoins = {LocalUser::kCoinKey, LocalUser::kTotalAddCoinKey, "Coins", "Coin",
                             &ZuvazOzezadezAnalytics::SetUser_total_get_coins};
constexpr Currency kMoney = {LocalUser::kMoneyKey, LocalUser::kTotalAddDiamondKey, "Money", "Money",
                             &ZuvazOzezadezAnalytics::SetUser_total_get_diamond};

// With a balance of 50, a price of 80 fails and a price of 0 passes. A price of -10 passes in
// develop mode only, and paying it raises the balance to 60.
bool CanPay(int balance, int count) {
  return balance >= count && (count >= 0 || App::DevelopMode());
}

// `balance` is the player's own field, changed in place and stored before the upload is requested.
// Callers have already made sure that `count` is above 0, so the lifetime sum can only grow: 400
// and a gain of 30 make 430.
void Gain(const Currency& currency, int& balance, int count, std::string_view source) {
  balance += count;
  DB::SetInt(currency.key, balance);
  const ResourceReport report = ResourceReport::Gain(count, source);
  report.LogCurrency(currency.eventName);
  RequestUpload();

  const int lifetime = DB::GetInt(currency.lifetimeKey) + count;
  DB::SetInt(currency.lifetimeKey, lifetime);
  currency.reportLifetime(lifetime);
  report.LogBalance(currency.resourceType, balance);
}

// A refused payment returns before anything is changed, stored or reported.
bool Pay(const Currency& currency, int& balance, int count, std::string_view source) {
  if (!CanPay(balance, count)) {
    return false;
  }
  balance -= count;
  DB::SetInt(currency.key, balance);
  const ResourceReport report = ResourceReport::Cost(count, source);
  report.LogCurrency(currency.eventName);
  RequestUpload();
  report.LogBalance(currency.resourceType, balance);
  return true;
}

// `change` carries the sign, while the report holds the plain count and its own direction; the two
// have to agree.
void ChangeFestivalCoins(std::string_view festivalName, int change, const ResourceReport& report) {
  FestivalManager::instance->SetCoins(festivalName, change);
  report.LogCurrency(std::string(festivalName) + "Coin");
  RequestUpload();
}

void TellCounters(std::string_view message, int count) {
  MessageCenter::Instance().SendMessage(message, {count});
}

}  // namespace

void LocalUser::InitUserSource() {
  if (m_initedSource) {
    return;
  }
  // First of all, since the starting grants come back here.
  m_initedSource = true;
  // Asks for the key, not the value: a player who has spent everything has a stored 0 and gets no
  // second grant. A starting amount of 0 writes no key, so the question comes up again in the next
  // run.
  if (DB::HasKey(kCoinKey)) {
    Coins = DB::GetInt(kCoinKey);
  } else {
    AddCoin(LumenhallSettingData::Current().DefaultCoin, "Default");
  }
  if (DB::HasKey(kMoneyKey)) {
    Money = DB::GetInt(kMoneyKey);
  } else {
    AddMoney(LumenhallSettingData::Current().DefaultMoney, "Default");
  }
}

void LocalUser::AddCoin(int count, std::string_view source) {
  // Without this, a gain that arrives before the profile is loaded would be added to 0 and stored
  // over the saved balance.
  InitUserSource();
  if (count > 0) {
    // The tax is not taken from the gain; the player receives the full count either way.
    CollectCoinTax(count, source);
    Gain(kCoins, Coins, count, source);
  }
}

bool LocalUser::UseCoin(int count, std::string_view source) {
  InitUserSource();
  return Pay(kCoins, Coins, count, source);
}

void LocalUser::AddMoney(int count, std::string_view source) {
  InitUserSource();
  if (count > 0) {
    Gain(kMoney, Money, count, source);
  }
}

bool LocalUser::UseMoney(int count, std::string_view source) {
  InitUserSource();
  if (!Pay(kMoney, Money, count, source)) {
    return false;
  }
  // Reached only after a successful payment, so refused ones appear neither in the report nor in
  // the level's total.
  LogLevelSectionConsume("MoneyCost", kMoneySectionWidth, static_cast<float>(count));
  if (GlobalVars::IsInLevel()) {
    GlobalVars::MoneyUseInGame += count;
  }
  return true;
}

void LocalUser::AddFestivalCoin(int count, std::string_view festivalName, std::string_view source) {
  if (count > 0) {
    ChangeFestivalCoins(festivalName, count, ResourceReport::Gain(count, source));
  }
}

bool LocalUser::UseFestivalCoin(int count, std::string_view festivalName, std::string_view source) {
  if (!CanPay(FestivalManager::instance->GetCoin(festivalName), count)) {
    return false;
  }
  ChangeFestivalCoins(festivalName, -count, ResourceReport::Cost(count, source));
  return true;
}

// A "LevelUp" of 360 coins adds 60 to the pool, and one of 250 takes 50 out. "ADS_GameWin" adds
// its whole count. Other sources leave the pool alone, so callers must use these exact texts.
void LocalUser::CollectCoinTax(int count, std::string_view source) {
  if (!CoinTaxManager::IsActive()) {
    return;
  }
  if (source == "LevelUp") {
    SetTaxCoin(count - kUntaxedLevelCoins);
  } else if (source == "ADS_GameWin") {
    SetTaxCoin(count);
  }
}

void LocalUser::SetTaxCoin(int count) {
  // Taking 50 from a pool of 30 leaves 0; the missing 20 are not carried over as a debt.
  TaxCoin = std::max(0, TaxCoin + count);
  DB::SetInt(kTaxCoinKey, TaxCoin);
}

void LocalUser::SetAvailableRoomTaxPercent(float percent) {
  TaxPercent = std::max(0.0f, percent);
  DB::SetFloat(kTaxPercentKey, TaxPercent);
}

void LocalUser::RefreshAddCoin(int addCount) {
  TellCounters(MessageName::ON_COIN_ADD, addCount);
}

void LocalUser::RefreshUseCoin(int useCount) {
  TellCounters(MessageName::ON_COIN_USE, useCount);
}

void LocalUser::RefreshAddMoney(int addCount) {
  TellCounters(MessageName::ON_MONEY_ADD, addCount);
}

void LocalUser::RefreshUseMoney(int useCount) {
  TellCounters(MessageName::ON_MONEY_USE, useCount);
}

// The sign picks the message and is passed on with the count: -5 is sent as a use of -5. Zero goes
// out as an add.
void LocalUser::RefreshFestivalCoin(int addCount) {
  TellCounters(addCount < 0 ? MessageName::ON_FESTIVALCOIN_USE : MessageName::ON_FESTIVALCOIN_ADD, addCount);
}

}  // namespace lh
