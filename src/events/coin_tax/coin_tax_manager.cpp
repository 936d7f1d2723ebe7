/*
 * Turns a player's TaxCoin balance into a surcharge on furniture prices. Unlocking a room compares
 * the balance with the most that the room can take and stores the resulting rate on the user.
 * FixFurnitueCoin later reads that rate for each price, so the two steps meet only in LocalUser.
 */
#include "events/coin_tax/coin_tax_manager.h"

#include "framework/records/room_data.h"
#include "home/chapter_manager.h"
#include "platform/core/rounding.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/data/local_user.h"
#include "shell/flags/module_switch.h"
#include "shop/subscription/subscribe_manager.h"

namespace lh {
namespace {

bool ShowsNewestRoom(const LocalUser& user) {
  return user.CurrentChapter == user.AvailableChapter && user.CurrentRoomOrder == user.AvailableRoomOrder;
}

bool IsSubscribed() {
  return SubscribeManager::IsPlayerSubscribed();
}

}  // namespace

bool CoinTaxManager::IsActive() {
  // Coins can be credited before the settings are read, and nothing is taxed then.
  return LumenhalleApp::SettingData && ModuleSwitch::Instance().Get("TaxCoin").IsActive();
}

int CoinTaxManager::GetRoomMaxCoinTax(int chapterId, int roomOrder) {
  const std::shared_ptr<RoomData> room = ChapterManager::GetRoom(chapterId, roomOrder);
  if (!room) {
    return 0;
  }
  return GetRoomMaxCoinTax(*room, ChapterManager::GetRoomLevel(chapterId, roomOrder));
}

int CoinTaxManager::GetRoomMaxCoinTax(const RoomData& room, int roomLevel) {
  float sum = 0;
  for (const std::shared_ptr<FurnitureData>& furniture : room.furnitures) {
    // The fractions are added up and cut once at the end. At a rate of 0.25, two pieces at 10 give
    // 5, where cutting each piece would give 4.
    sum += maxTaxPercent * static_cast<float>(furniture->GetGold(roomLevel));
  }
  return TruncateToInt(sum);
}

void CoinTaxManager::OnUnlockNewRoom() const {
  LocalUser& user = LocalUser::Current();
  const int most = GetRoomMaxCoinTax(user.AvailableChapter, user.AvailableRoomOrder);
  float percent = maxTaxPercent;
  int used = most;
  // Below the cap the rate shrinks in proportion: 50 of a possible 200 gives a quarter of
  // maxTaxPercent and uses all 50, while 300 gives the full rate and uses 200. The strict
  // comparison also keeps a zero cap, as for a room that is not found, from being divided by when
  // the balance is zero or more.
  if (user.TaxCoin < most) {
    percent = maxTaxPercent * (static_cast<float>(user.TaxCoin) / static_cast<float>(most));
    used = user.TaxCoin;
  }
  user.SetAvailableRoomTaxPercent(percent);
  user.SetTaxCoin(-used);
}

void CoinTaxManager::FixFurnitueCoin(int& coin) const {
  const LocalUser& user = LocalUser::Current();
  if (IsActive() && ShowsNewestRoom(user)) {
    const float surcharge = user.TaxPercent * static_cast<float>(coin);
    coin += RoundToInt(surcharge);
  }
  // The subscriber's share does not depend on the tax being active, and it applies to the price
  // after the surcharge has been added and rounded.
  if (IsSubscribed()) {
    coin = RoundToInt(static_cast<float>(coin) * kSubscriberShare);
  }
}

}  // namespace lh
