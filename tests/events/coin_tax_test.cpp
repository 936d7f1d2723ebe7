/*
 * Checks how much tax a room can carry and what a player pays for a piece of furniture. The price
 * depends on shared state: the module switch, the current user's room and surcharge, and the
 * subscription, which the tests set before each call.
 */
#include "events/coin_tax/coin_tax_manager.h"
#include "framework/records/room_data.h"
#include "shell/data/local_user.h"
#include "shell/player_data_test.h"
#include "shop/subscription/subscribe_manager.h"

namespace lh {
namespace {

/// A room of five pieces at 600 coins each at its level, which can carry 900 coins of tax.
RoomData RoomOfFive() {
  RoomData room;
  for (int i = 0; i < 5; ++i) {
    auto furniture = std::make_shared<FurnitureData>();
    // The same gold level is set for all room levels. Five pieces at 600 make 3000, and thirty
    // percent of that is 900.
    furniture->goldLevel.assign(FurnitureData::kRoomLevels, 3);
    room.furnitures.push_back(furniture);
  }
  return room;
}

class CoinTaxTest : public PlayerDataTest {
 protected:
  CoinTaxTest() { m_settings->moduleSwitch["TaxCoin"] = {.cloudKey = "TaxCoin", .state = true}; }

  static int Price(int coin) {
    // FixFurnitueCoin changes its argument in place, so the copy held here is returned as the
    // result.
    CoinTaxManager::instance->FixFurnitueCoin(coin);
    return coin;
  }

  CoinTaxManager m_tax;
  SubscribeManager m_subscription{false};
};

TEST_F(CoinTaxTest, ARoomCarriesThirtyPercentOfItsPricesAtMost) {
  EXPECT_EQ(CoinTaxManager::GetRoomMaxCoinTax(RoomOfFive(), 1), 900);
  EXPECT_EQ(CoinTaxManager::GetRoomMaxCoinTax(RoomData{}, 1), 0);
  // The catalogue lacks the room.
  EXPECT_EQ(CoinTaxManager::GetRoomMaxCoinTax(99, 1), 0);
}

TEST_F(CoinTaxTest, TheSurchargeAppliesToTheNewestRoomAndRoundsHalfToEven) {
  struct Case {
    float surcharge;
    bool newestShown;
    bool subscribed;
    int price;
    int paid;
  };
  // A surcharge of 0.15 turns 600 into 690. Subscribers pay four fifths: 785 becomes 628, and 600
  // with a surcharge of 0.1 becomes 660 and then 528.
  const Case cases[] = {
      {0.15f, true, false, 600, 690}, {0.3f, true, false, 600, 780}, {0.1f, true, false, 150, 165},
      {0.15f, true, false, 150, 172},  // 22.5 rounds to 22
      {0.25f, true, false, 150, 188},  // 37.5 rounds to 38
      {0.3f, false, false, 600, 600}, {0, true, true, 785, 628},     {0.1f, true, true, 600, 528},
  };
  LocalUser& user = LocalUser::Current();
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.price);
    user.SetAvailableRoomTaxPercent(entry.surcharge);
    // The surcharge applies when the room shown is the newest available one; an order one higher
    // stands for a different room.
    user.SetCurrentChapterRoomOrder(1, entry.newestShown ? user.AvailableRoomOrder : user.AvailableRoomOrder + 1);
    m_subscription.SetIsSubscribed(entry.subscribed);
    EXPECT_EQ(Price(entry.price), entry.paid);
  }

  // With the switch off only subscribers pay less.
  m_settings->moduleSwitch["TaxCoin"].state = false;
  user.SetCurrentChapterRoomOrder(1, user.AvailableRoomOrder);
  user.SetAvailableRoomTaxPercent(0.3f);
  // The surcharge of 0.3 is set but ignored, so only the subscriber's fifth comes off: 480.
  EXPECT_EQ(Price(600), 480);
  m_subscription.SetIsSubscribed(false);
  EXPECT_EQ(Price(600), 600);
}

}  // namespace
}  // namespace lh
