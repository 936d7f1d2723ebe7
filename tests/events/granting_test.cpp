/*
 * Checks what happens when a reward is accepted: balances, items, countdowns and backgrounds
 * change at once, while the same gains are also collected for display until Finished is called. A
 * table runs through the reward kinds, including packages that contain other packages or
 * themselves. Further tests cover the saving of a started countdown, the tax pool that coin
 * rewards feed, and the icon and amount texts shown for a reward.
 */
#include "events/coin_tax/coin_tax_manager.h"
#include "events/infinite_item/infinite_item_manager.h"
#include "events/rewards/common_reward.h"
#include "events/rewards_test.h"
#include "shell/data/db.h"

namespace lh {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using enum GameItem;

constexpr GameItem kHammer = ItemInGame_Hammer;

CommonReward Coins(int count) {
  return {.type = ResType::Coin, .count = count};
}
CommonReward Gems(int count) {
  return {.type = ResType::Money, .count = count};
}
// The time limit is in minutes and matters for unlimited items; a counted item such as the hammer
// ignores it.
CommonReward Item(GameItem item, int count, int timeLimit = 0) {
  return {.type = ResType::Item, .gameItem = item, .count = count, .timeLimit = timeLimit};
}
CommonReward Package(int id, int count = 1) {
  return {.type = ResType::Package, .count = count, .packageId = id};
}

class GrantingTest : public RewardsTest {
 protected:
  // Packages 2, 3 and 4 contain cycles, so opening them without a guard would recurse without end.
  // Each cycle also holds a plain reward, which shows whether the rest of the package is still
  // paid.
  GrantingTest() {
    m_settings->Record(PackageConfig) = {
        {1, {Coins(100), Item(kHammer, 1)}},
        {2, {Package(2), Gems(10)}},  // holds itself
        {3, {Package(4)}},            // holds itself through 4
        {4, {Package(3), Coins(5)}},
    };
  }
};

/// What one accepted reward leaves behind.
struct Grant {
  const char* what;
  CommonReward reward;
  // Expected changes caused by this one reward, not totals. A field left out of a row demands that
  // nothing of that kind was gained.
  int coins = 0;
  int gems = 0;
  int hammers = 0;
  int bombMinutes = -1;  ///< Left on the unlimited bomb's countdown; -1 for none.
  int backgrounds = 0;
  size_t errors = 0;
};

TEST_F(GrantingTest, EachKindIsCreditedAtOnceAndWaitsToBeShown) {
  // A package is opened as often as its count says: package 1 twice gives 2 x 100 coins and 2
  // hammers, and a count of 0 gives nothing without an error. In a cycle just the repeated package
  // is refused, with one error: package 3 opens 4, the inner 3 is skipped, and the 5 coins of
  // package 4 are still paid.
  const Grant grants[] = {
      {.what = "gems", .reward = Gems(50), .gems = 50},
      {.what = "coins", .reward = Coins(500), .coins = 500},
      {.what = "an item ignores its time", .reward = Item(kHammer, 2, 30), .hammers = 2},
      {.what = "an unlimited item ignores its count", .reward = Item(Item_InfiniteBomb, 5, 15), .bombMinutes = 15},
      {.what = "a package twice", .reward = Package(1, 2), .coins = 200, .hammers = 2},
      {.what = "a package no times", .reward = Package(1, 0)},
      {.what = "a package without an id", .reward = Package(0), .errors = 1},
      {.what = "a package that is not there", .reward = Package(9), .errors = 1},
      {.what = "a package inside itself", .reward = Package(2), .gems = 10, .errors = 1},
      {.what = "a loop of two packages", .reward = Package(3), .coins = 5, .errors = 1},
      {.what = "a background", .reward = {.type = ResType::BackGround, .backGroundId = 3}, .backgrounds = 1},
      {.what = "no ad removal", .reward = {.type = ResType::RemoveAds, .count = 1}},
      {.what = "no lives", .reward = {.type = ResType::MaxHeart, .count = 1}},
      {.what = "nothing for developers", .reward = {.type = ResType::Dev, .count = 1}},
      {.what = "no moves outside a level", .reward = {.type = ResType::Step, .count = 5}},
  };
  for (const Grant& grant : grants) {
    SCOPED_TRACE(grant.what);
    // The player's balances carry over from row to row, so they are compared as differences. The
    // collected amounts in m_rewards are compared as they are, because each row ends by emptying
    // them.
    const int coinsBefore = CoinsGained();
    const int gemsBefore = MoneyGained();
    const int hammersBefore = m_items.GetItemCount(kHammer);
    // The bomb row leaves a 15 minute countdown behind; unless it is cleared, the rows after it
    // would not read -1.
    InfiniteItemManager::Clear();
    m_countdowns.Update();

    grant.reward.Accept("Mail");

    EXPECT_EQ(CoinsGained() - coinsBefore, grant.coins);
    EXPECT_EQ(MoneyGained() - gemsBefore, grant.gems);
    EXPECT_EQ(m_items.GetItemCount(kHammer) - hammersBefore, grant.hammers);
    EXPECT_EQ(MinutesLeft("FreeBomb"), grant.bombMinutes);
    EXPECT_EQ(m_rewards.m_coins, grant.coins);
    EXPECT_EQ(m_rewards.m_moneys, grant.gems);
    EXPECT_EQ(m_rewards.m_items[static_cast<size_t>(kHammer)], grant.hammers);
    EXPECT_EQ(m_rewards.m_backGrounds.size(), static_cast<size_t>(grant.backgrounds));
    EXPECT_EQ(TakeErrors().size(), grant.errors);
    // Ends the display of this row's gains. Without it the row with 200 coins from packages would
    // also find the 500 collected earlier.
    m_rewards.Finished();
  }
  EXPECT_THAT(m_items.GetBackGroundList(), ElementsAre(3));
}

// The countdowns save once a second, but a countdown that a reward starts is stored with the reward's other gains: a
// kill in between would keep the coins of a pass's level and lose its unlimited bomb.
TEST_F(GrantingTest, AnUnlimitedItemIsStoredInTheFrameOfItsCredit) {
  // Proves that the text read below was stored by this test's rewards. No countdown Update is
  // called after Accept, so the periodic save cannot be what wrote it.
  ASSERT_FALSE(DB::HasKey(CountDownManager::COUNT_DOWN_KKEY));
  Coins(50).Accept("BattlePass");
  Item(Item_InfiniteBomb, 1, 30).Accept("BattlePass");
  EXPECT_THAT(DB::GetString(CountDownManager::COUNT_DOWN_KKEY), HasSubstr(R"("key":"FreeBomb")"));
  m_rewards.Finished();
}

// The first 500 coins are paid with the switch off and stay out of the pool for good. The later
// 500 and the 100 inside package 1 both count, so the player has gained 1100 while the pool holds
// 600.
TEST_F(GrantingTest, CoinRewardsFillTheTaxPoolOnlyWhileTheSwitchIsOn) {
  Coins(500).Accept("Daily");
  EXPECT_EQ(LocalUser::Current().TaxCoin, 0);

  m_settings->moduleSwitch["TaxCoin"] = {.cloudKey = "TaxCoin", .state = true};
  Coins(500).Accept("Daily");
  Package(1).Accept("Daily");
  EXPECT_EQ(CoinsGained(), 1100);
  EXPECT_EQ(LocalUser::Current().TaxCoin, 600);
  // A win pays 300 untaxed; less comes out of the pool.
  LocalUser::Current().AddCoin(200, "LevelUp");
  EXPECT_EQ(LocalUser::Current().TaxCoin, 500);
}

// Unlimited items show their time in place of a count, split into hours and minutes with zero
// parts left out: 120 gives 2h, 125 gives 2h5min and 90 gives 1h30min. Among these cases the slim
// icon differs for gems alone.
TEST(RewardTextTest, IconsAndAmountsFollowTheKindAndTheItem) {
  struct Case {
    CommonReward reward;
    const char* icon;
    const char* slimIcon;
    const char* amount;
  };
  const Case cases[] = {
      {Gems(60), "c_item_gems", "c_item_gems_slim", "x60"},
      {Coins(500), "c_coin_2", "c_coin_2", "x500"},
      {Package(12, 1), "c_package_12", "c_package_12", "x1"},
      {{.type = ResType::BackGround, .count = 1, .backGroundId = 3}, "c_gamebackground_3", "c_gamebackground_3", "x1"},
      {{.type = ResType::Step, .count = 5}, "", "", "x5"},
      {Item(kHammer, 2), "c_item_hammer", "c_item_hammer", "x2"},
      {Item(Item_InfiniteHeart, 1, 15), "c_shop_item_heart", "c_shop_item_heart", "15min"},
      {Item(Item_InfiniteHeart, 1, 120), "c_shop_item_heart", "c_shop_item_heart", "2h"},
      {Item(Item_InfiniteRainbow, 1, 125), "c_shop_item_rainbow2", "c_shop_item_rainbow2", "2h5min"},
      {Item(Item_InfiniteFly, 1, 0), "c_shop_item_missile3", "c_shop_item_missile3", ""},
      // The amount follows the item whatever the kind, as stored records expect.
      {{.type = ResType::Coin, .gameItem = Item_InfiniteBomb, .count = 9, .timeLimit = 90},
       "c_coin_2",
       "c_coin_2",
       "1h30min"},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.icon);
    EXPECT_EQ(entry.reward.GetIconStr(), entry.icon);
    EXPECT_EQ(entry.reward.GetIconStr(true), entry.slimIcon);
    EXPECT_EQ(entry.reward.GetCountStr(), entry.amount);
  }
  // An absent member reads as 0: a reward of the rainbow booster.
  const auto stored = FromJsonText<CommonReward>(R"({"type": 1, "count": 2})");
  EXPECT_EQ(stored.gameItem, ItemPreGame_Rainbow);
  EXPECT_EQ(stored.GetIconStr(), "c_item_rainbow");
}

}  // namespace
}  // namespace lh
