/*
 * Records a gift purchase in the stored counters that decide whether the gift stays on sale, and
 * closes the first-day offer when the purchase came from it.
 */
#include "shell/data/db.h"
#include "shell/time/count_down_manager.h"
#include "shop/volatile_gift/volatile_gift_manager.h"

namespace lh {
namespace {

constexpr const char* kFirstDayCountDown = "ShowingFirstDayGift";
constexpr const char* kFirstDayBoughtKey = "HasBuyFirstGiftBag";

}  // namespace

void VolatileGiftManager::CountGiftPurchase(const std::string& giftId, const std::string& source) {
  const std::string key = kBuyTimesKey + giftId;
  // CanPurchaseGift compares this count with purchaseTimes: with a limit of 1, a count of 1 ends
  // the sale.
  DB::SetInt(key, DB::GetInt(key) + 1);
  if (source != kFirstDayGiftA && source != kFirstDayGiftB) {
    return;
  }
  if (CountDownManager::Instance) {
    CountDownManager::Instance->RemoveCountDown(kFirstDayCountDown, CountDownType::Local);
  }
  DB::SetInt(kFirstDayBoughtKey, 1);
}

}  // namespace lh
