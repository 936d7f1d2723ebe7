// When a gift package is open: its calendar rule, then who may see it, then whether anything is left to buy.

#include <algorithm>

#include "framework/app/app.h"
#include "framework/game_debug.h"
#include "shell/data/db.h"
#include "shell/data/global_vars.h"
#include "shell/data/local_user.h"
#include "shell/time/count_down_manager.h"
#include "shop/purchases/purchase_manager.h"
#include "shop/volatile_gift/volatile_gift_manager.h"

namespace lh {
namespace {

constexpr const char* kTag = "VolatileGiftManager";
constexpr const char* kActiveDateKey = "Active_Date_";
constexpr const char* kActiveTimesKey = "Active_Times_";
constexpr const char* kFirstDayStartedKey = "SetFirstDayGift";
constexpr const char* kFirstDayBoughtKey = "HasBuyFirstGiftBag";
/// The first-day offer starts once a new player reaches this stage, and lasts a day.
constexpr int kFirstDayGiftStage = 5;
constexpr int kFirstDayGiftSeconds = 86400;
/// A Christmas package keeps its window while two gifts can be bought: it shows two at a time.
constexpr int kChristmasGiftsOnSale = 2;

DateTime Today() {
  return GlobalVars::TimeNow().Date();
}

double HoursSince(DateTime start) {
  return (GlobalVars::TimeNow() - start).TotalHours();
}

std::optional<DateTime> StoredDate(const std::string& key) {
  if (!DB::HasKey(key)) {
    return std::nullopt;
  }
  return DateTime(DB::GetLong(key));
}

void StoreToday(const std::string& key) {
  DB::SetLong(key, Today().Ticks());
}

/// This year's date of the package, or last year's while the month has not come again.
std::optional<DateTime> DateOfPackage(const VolatileGiftManager::PackageItem& package) {
  const DateTime now = GlobalVars::TimeNow();
  const int year = now.Month() < package.month ? now.Year() - 1 : now.Year();
  if (package.day > DateTime::DaysInMonth(year, package.month)) {
    return std::nullopt;
  }
  return DateTime(year, package.month, package.day);
}

bool IsDateInRange(const VolatileGiftManager::PackageItem& package) {
  constexpr int kMonths = 12;
  constexpr int kLongestMonth = 31;
  return package.month >= 1 && package.month <= kMonths && package.day >= 1 && package.day <= kLongestMonth;
}

bool IsOpenByDate(const VolatileGiftManager::PackageItem& package) {
  if (!IsDateInRange(package)) {
    GameDebug::LogError(kTag, "礼包日期配置错误：" + package.id);
    return false;
  }
  const std::optional<DateTime> start = DateOfPackage(package);
  if (!start) {
    GameDebug::LogError(kTag, "the date of the package " + package.id + " is missing from its month this year");
    return false;
  }
  const double hours = HoursSince(*start);
  return hours >= 0 && hours <= package.duration;
}

bool IsOpenByWeek(const VolatileGiftManager::PackageItem& package) {
  if (!package.weeks) {
    GameDebug::LogError(kTag, "the package " + package.id + " opens by weekdays but names none");
    return false;
  }
  const int today = static_cast<int>(GlobalVars::TimeNow().DayOfWeek());
  return std::ranges::find(*package.weeks, today) != package.weeks->end();
}

}  // namespace

bool VolatileGiftManager::CanPurchaseGift(const GiftItem& gift) {
  return DB::GetInt(kBuyTimesKey + gift.id) < gift.purchaseTimes;
}

bool VolatileGiftManager::IsActivePackage(const PackageItem* package) {
  if (!package) {
    return false;
  }
  if (package->type == PackageType::FirstDay) {
    return IsFirstDayGiftAvaliable(true);
  }
  if (!package->gifts) {
    GameDebug::LogError(kTag, "the package " + package->id + " has no gifts");
    return false;
  }
  return IsOpenByCondition(*package) && IsForThisPlayer(*package) && HasGiftsOnSale(*package);
}

bool VolatileGiftManager::IsOpenByCondition(const PackageItem& package) {
  switch (package.openCondition) {
    case OpenCondition::ByDate:
      return IsOpenByDate(package);
    case OpenCondition::ByWeek:
      return IsOpenByWeek(package);
    case OpenCondition::ByTimes:
      return IsOpenByTimes(package);
    case OpenCondition::ByComeBack:
      return IsOpenByComeBack(package);
    default:
      return true;
  }
}

/// The first window opens on the day the package is first seen; each later one after `interval` hours of pause, while
/// every gift can still be bought and fewer than `times` later windows have opened.
bool VolatileGiftManager::IsOpenByTimes(const PackageItem& package) {
  const std::string dateKey = kActiveDateKey + package.id;
  if (!DB::HasKey(dateKey)) {
    StoreToday(dateKey);
  }
  const DateTime start = *StoredDate(dateKey);
  const bool isPauseOver = package.interval >= 1 && HoursSince(start.AddHours(package.duration)) > package.interval;
  if (!isPauseOver) {
    return HoursSince(start) <= package.duration;
  }
  if (!std::ranges::all_of(*package.gifts, &VolatileGiftManager::CanPurchaseGift)) {
    return false;
  }
  if (package.times >= 1) {
    const std::string timesKey = kActiveTimesKey + package.id;
    const int opened = DB::GetInt(timesKey);
    if (opened >= package.times) {
      return false;
    }
    DB::SetInt(timesKey, opened + 1);
  }
  StoreToday(dateKey);
  return true;
}

/// Days away open a new window today, with every gift on sale again.
bool VolatileGiftManager::IsOpenByComeBack(const PackageItem& package) {
  const std::string dateKey = kActiveDateKey + package.id;
  if (userLeaveDays >= package.leaveDays) {
    StoreToday(dateKey);
    for (const GiftItem& gift : *package.gifts) {
      DB::DeleteKey(kBuyTimesKey + gift.id);
    }
    userLeaveDays = 0;
  }
  const double hours = HoursSince(StoredDate(dateKey).value_or(DateTime::Min()));
  if (hours < 0 || hours > package.duration) {
    DB::DeleteKey(dateKey);
    return false;
  }
  return true;
}

bool VolatileGiftManager::IsForThisPlayer(const PackageItem& package) {
  if (LocalUser::Current().AvailabeStage < package.level) {
    return false;
  }
  if (package.user != 0 && (static_cast<int>(App::GetUserType()) & package.user) == 0) {
    return false;
  }
  return PurchaseManager::TotalPurchase >= package.totalPurchase;
}

bool VolatileGiftManager::HasGiftsOnSale(const PackageItem& package) {
  const auto onSale = std::ranges::count_if(*package.gifts, &VolatileGiftManager::CanPurchaseGift);
  return onSale >= (package.type == PackageType::Christmas ? kChristmasGiftsOnSale : 1);
}

std::optional<DateTime> VolatileGiftManager::WindowStart(const PackageItem& package) {
  switch (package.openCondition) {
    case OpenCondition::ByDate:
      return IsDateInRange(package) ? DateOfPackage(package) : std::nullopt;
    case OpenCondition::ByWeek:
      return Today();
    case OpenCondition::ByTimes:
    case OpenCondition::ByComeBack:
      return StoredDate(kActiveDateKey + package.id).value_or(Today());
    default:
      return std::nullopt;
  }
}

// The first-day offer.

bool VolatileGiftManager::IsFirstDayGiftAvaliable(bool checkStage) {
  if (DB::GetInt(kFirstDayBoughtKey) == 1) {
    return false;
  }
  if (DB::GetInt(kFirstDayStartedKey) != 0 || !App::isVersionNewUser) {
    return CountDownManager::Instance->HasCountDown(kFirstDayCountDown, CountDownType::Local);
  }
  if (LocalUser::Current().AvailabeStage < kFirstDayGiftStage) {
    // Not on offer yet; but the configuration is read as if it were, so that the bundle's wins.
    return !checkStage;
  }
  DB::SetInt(kFirstDayStartedKey, 1);
  CountDownManager::Instance->StartCountDown(kFirstDayCountDown, kFirstDayGiftSeconds, CountDownType::Local);
  return true;
}

}  // namespace lh
