/*
 * Keeps timed boosters and hearts as local countdowns in CountDownManager, with no state of its
 * own. Each item maps to a countdown key through one table; granting starts or extends that
 * countdown, and an item counts as held while its countdown exists. Without a CountDownManager a
 * grant is only reported, and the queries answer as if nothing ran.
 */
#include "events/infinite_item/infinite_item_manager.h"

#include "platform/core/text.h"
#include "shell/analytics/fire_base_dimension.h"
#include "shell/analytics/ga.h"
#include "shell/time/count_down_manager.h"

namespace lh {
namespace {

using enum GameItem;

constexpr int kSecondsPerMinute = 60;
constexpr std::string_view kNoTime = "00:00:00";

struct Countdown {
  GameItem item;
  const char* key;
};

// The pre-game item and the infinite item of one booster share a key, so they share one clock:
// time granted through ItemPreGame_Bomb also makes HasInfiniteItem true for Item_InfiniteBomb. An
// item missing here gets an empty key and can never run.
constexpr Countdown kCountdowns[] = {
    {ItemPreGame_Rainbow, "FreeRainbow"},   {Item_InfiniteRainbow, "FreeRainbow"}, {ItemPreGame_Bomb, "FreeBomb"},
    {Item_InfiniteBomb, "FreeBomb"},        {ItemPreGame_DoubleFly, "FreeFly"},    {Item_InfiniteFly, "FreeFly"},
    {Item_InfiniteHeart, "FreeHeartStart"},
};

CountDownManager* Countdowns() {
  return CountDownManager::Instance ? CountDownManager::Instance.Get() : nullptr;
}

void ReportGrant(GameItem item, int lastMinute, std::string_view source) {
  GA::LogEvent("Item:InfiniteItem:Get:" + EnumName(item), lastMinute);
  const std::string tag = IsBlank(source) ? std::string("Empty") : std::string(source);
  GA::LogEvent("Resources:Get:InfiniteItem:" + tag, lastMinute);
}

}  // namespace

std::string InfiniteItemManager::GetKey(GameItem item) {
  for (const Countdown& countdown : kCountdowns) {
    if (countdown.item == item) {
      return countdown.key;
    }
  }
  return "";
}

void InfiniteItemManager::StartInfiniteItem(GameItem item, int lastMinute, std::string_view source) {
  // Reported before the key is checked, so a grant of an item without a countdown still reaches
  // the analytics.
  ReportGrant(item, lastMinute, source);
  const std::string key = GetKey(item);
  CountDownManager* countdowns = Countdowns();
  if (key.empty() || !countdowns) {
    return;
  }
  int seconds = lastMinute * kSecondsPerMinute;
  // Time still running is added, not lost: a grant of 15 minutes with 120 seconds left starts a
  // countdown of 900 + 120 = 1020 seconds.
  if (countdowns->HasCountDown(key, CountDownType::Local)) {
    seconds += static_cast<int>(countdowns->GetCountDownValue(key, CountDownType::Local).TotalSeconds());
  }
  countdowns->StartCountDown(key, seconds, CountDownType::Local);
  // The countdown is the reward: it reaches the store in the frame of its credit, as the coins and items beside it do,
  // so that a kill cannot keep those and lose it.
  countdowns->Save();
}

bool InfiniteItemManager::HasInfiniteItem(GameItem item) {
  const std::string key = GetKey(item);
  const CountDownManager* countdowns = Countdowns();
  return !key.empty() && countdowns && countdowns->HasCountDown(key, CountDownType::Local);
}

std::string InfiniteItemManager::GetInfiniteItemTimeString(GameItem item) {
  if (!HasInfiniteItem(item)) {
    return std::string(kNoTime);
  }
  // HasInfiniteItem has already proved that the manager exists and the key is known, so neither is
  // tested again.
  return Countdowns()->GetCountDownStr(GetKey(item), CountDownType::Local, false);
}

void InfiniteItemManager::StatisticsInfiniteItem(GameItem item) {
  FireBaseDimension::LogEvent(FireBaseDimension::Spend_Virtual_Currency,
                              {{"virtual_currency_name", "Item" + std::to_string(static_cast<int>(item))},
                               {FireBaseDimension::Value, int64_t{1}}});
}

void InfiniteItemManager::Clear() {
  CountDownManager* countdowns = Countdowns();
  if (!countdowns) {
    return;
  }
  // Walks the table by item, so a key shared by two items is removed twice.
  for (const Countdown& countdown : kCountdowns) {
    countdowns->RemoveCountDown(countdown.key, CountDownType::Local);
  }
}

}  // namespace lh
