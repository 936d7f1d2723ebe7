/*
 * Follows a reward from its credit to its ending, and covers the weighted draw that picks a prize.
 * GameRewardManager credits what is appended at once and also collects it for display; Finished
 * resets the collection and the display settings but takes nothing back from the player. Unlimited
 * items end up as countdowns, which InfiniteItemManager starts, extends and reads. Bad amounts are
 * logged and leave both the player and the collection unchanged.
 */
#include <stdexcept>

#include "events/infinite_item/infinite_item_manager.h"
#include "events/rewards_test.h"
#include "platform/core/random.h"

namespace lh {
namespace {

using testing::ElementsAre;
using testing::FloatEq;
using testing::IsEmpty;
using testing::Pointwise;
using enum GameItem;

using DeliveryTest = RewardsTest;

TEST_F(DeliveryTest, WhatCannotBeCountedIsLoggedAndLeftOut) {
  // A mail or a remote table may carry any number.
  struct Case {
    const char* what;
    // A plain function pointer is enough, since the lambdas capture nothing and get the manager
    // handed in.
    void (*credit)(GameRewardManager&);
  };
  const Case cases[] = {
      {"an item past the counters", [](GameRewardManager& m) { m.AppendItem(None, 1, 0, "Mail"); }},
      {"a number beyond every item",
       [](GameRewardManager& m) { m.AppendItem(static_cast<GameItem>(40), 1, 0, "Mail"); }},
      {"a negative number of items", [](GameRewardManager& m) { m.AppendItem(ItemInGame_Hammer, -3, 0, "Mail"); }},
      {"negative minutes", [](GameRewardManager& m) { m.AppendItem(Item_InfiniteHeart, 1, -30, "Mail"); }},
      {"negative coins", [](GameRewardManager& m) { m.AppendCoins(-500, "Mail"); }},
      {"negative gems", [](GameRewardManager& m) { m.AppendMoney(-5, "Mail"); }},
  };
  // Four hammers are there beforehand, so that a credit of -3 would show as 1. They are added past
  // m_rewards, which therefore still reports no reward.
  m_items.AddItem(ItemInGame_Hammer, 4, 0, "Gift");
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.what);
    entry.credit(m_rewards);
    // Taken inside the loop, so that each row answers for exactly one error and none carries over
    // to the next.
    EXPECT_EQ(TakeErrors().size(), 1u);
    EXPECT_FALSE(m_rewards.HasReward());
    EXPECT_EQ(m_rewards.Flow, RewardFlow::None);
  }
  EXPECT_EQ(m_items.GetItemCount(ItemInGame_Hammer), 4);
  EXPECT_EQ(CoinsGained(), 0);
  EXPECT_EQ(MoneyGained(), 0);
  EXPECT_FALSE(InfiniteItemManager::HasInfiniteItem(Item_InfiniteHeart));
}

TEST_F(DeliveryTest, CreditsAddUpUntilTheResetAndAnEmptySourceIsOnlyLogged) {
  // Zero coins are no reward but no error either: the single error taken below belongs to the
  // blank source.
  m_rewards.AppendCoins(0, "Daily");
  EXPECT_FALSE(m_rewards.HasReward());

  m_rewards.AppendItem(Item_InfiniteRainbow, 1, 30, "Daily");
  m_rewards.AppendItem(Item_InfiniteRainbow, 1, 30, "Daily");
  m_rewards.AppendBackGround(2, "Daily");
  m_rewards.AppendBackGround(2, "Daily");
  m_rewards.AppendCoins(40, " ");
  EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("没有设置奖励来源!")));
  EXPECT_EQ(CoinsGained(), 40);
  // For an unlimited item the collection holds minutes, not pieces: two credits of one item at 30
  // minutes make 60, and the countdown agrees. Backgrounds are not merged, so the same number
  // appears twice.
  EXPECT_EQ(m_rewards.m_items[static_cast<size_t>(Item_InfiniteRainbow)], 60);
  EXPECT_EQ(MinutesLeft("FreeRainbow"), 60);
  EXPECT_THAT(m_rewards.GetBackGrounds(), ElementsAre(2, 2));
  EXPECT_EQ(m_rewards.Flow, RewardFlow::HasSavedToLocal);

  // Each setting is moved off its default first; otherwise the checks after Finished could not
  // tell a reset from a value that had not changed.
  m_rewards.FromPos({1, 2, 3}).Mask(false).RefreshResources(false).RewardAgile("Bounce").OnAllComplete([] {});
  m_rewards.Finished();
  EXPECT_FALSE(m_rewards.HasReward());
  EXPECT_EQ(m_rewards.Flow, RewardFlow::Success);
  EXPECT_EQ(m_rewards.m_fromPos, GameRewardManager::defaultPos);
  EXPECT_TRUE(m_rewards.m_showMask);
  EXPECT_TRUE(m_rewards.m_refreshRes);
  EXPECT_EQ(m_rewards.m_rewardAgile, "Reward_Jump");
  EXPECT_FALSE(m_rewards.m_onComplete);
  // What was credited stays.
  EXPECT_EQ(CoinsGained(), 40);
}

TEST_F(DeliveryTest, AGrantHasOneEndingWhichRunsOnceEvenWithNothingToShow) {
  int endings = 0;
  m_rewards.OnAllComplete([&endings] { ++endings; });
  // A second ending is refused with a throw while the first still waits, so that neither is lost
  // silently. Once Show has run the first, the place is free again, which the last statement of
  // this test relies on.
  EXPECT_THROW(m_rewards.OnAllComplete([] {}), std::logic_error);

  // Nothing was appended, so there is nothing to show. The ending must run all the same, or a
  // caller that waits for it would be stuck.
  m_rewards.Show(WindowMode::Normal);
  EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("Empty reward! CurrentPop Empty PopFrom Empty")));
  EXPECT_EQ(endings, 1);
  EXPECT_EQ(m_rewards.Flow, RewardFlow::Success);
  m_rewards.OnAllComplete([] {});
}

TEST_F(DeliveryTest, UnlimitedItemsExtendOneCountdownSharedWithTheirBooster) {
  InfiniteItemManager::StartInfiniteItem(Item_InfiniteBomb, 30, "FinalDaily");
  EXPECT_TRUE(InfiniteItemManager::HasInfiniteItem(ItemPreGame_Bomb));
  EXPECT_TRUE(InfiniteItemManager::HasInfiniteItem(Item_InfiniteBomb));
  EXPECT_FALSE(InfiniteItemManager::HasInfiniteItem(ItemPreGame_Rainbow));
  EXPECT_FALSE(InfiniteItemManager::HasInfiniteItem(ItemInGame_Hammer));

  // 30 minutes more with 10 minutes 20 seconds left.
  WallClock::Advance(TimeSpan::FromSeconds(19 * 60 + 40));
  m_countdowns.Update();
  // Started under the booster's name, these minutes land on the countdown begun as
  // Item_InfiniteBomb: 30:00 less 19:40 leaves 10:20, and 30:00 more make 40:20.
  InfiniteItemManager::StartInfiniteItem(ItemPreGame_Bomb, 30, "");
  EXPECT_EQ(InfiniteItemManager::GetInfiniteItemTimeString(Item_InfiniteBomb), "00:40:20");

  InfiniteItemManager::StartInfiniteItem(Item_InfiniteHeart, 15, "Daily");
  InfiniteItemManager::StartInfiniteItem(Item_InfiniteHeart, 15, "Daily");
  EXPECT_EQ(MinutesLeft("FreeHeartStart"), 30);
  // 26 hours show that the text keeps counting hours past 24 instead of rolling over into days.
  InfiniteItemManager::StartInfiniteItem(Item_InfiniteFly, 26 * 60, "Daily");
  EXPECT_EQ(InfiniteItemManager::GetInfiniteItemTimeString(ItemPreGame_DoubleFly), "26:00:00");
  EXPECT_EQ(InfiniteItemManager::GetInfiniteItemTimeString(ItemInGame_Hammer), "00:00:00");

  InfiniteItemManager::Clear();
  m_countdowns.Update();
  for (GameItem item : {Item_InfiniteBomb, Item_InfiniteHeart, Item_InfiniteFly}) {
    EXPECT_FALSE(InfiniteItemManager::HasInfiniteItem(item));
  }
  // Each start reports twice, in call order: once under the item as the caller named it and once
  // under the source, where a blank source becomes "Empty". The number is the minutes of that call
  // and not the running total, so the second heart reports 15 although 30 are left. Clear reports
  // nothing.
  EXPECT_THAT(TakeReports("design"),
              ElementsAre("Item:InfiniteItem:Get:Item_InfiniteBomb 30", "Resources:Get:InfiniteItem:FinalDaily 30",
                          "Item:InfiniteItem:Get:ItemPreGame_Bomb 30", "Resources:Get:InfiniteItem:Empty 30",
                          "Item:InfiniteItem:Get:Item_InfiniteHeart 15", "Resources:Get:InfiniteItem:Daily 15",
                          "Item:InfiniteItem:Get:Item_InfiniteHeart 15", "Resources:Get:InfiniteItem:Daily 15",
                          "Item:InfiniteItem:Get:Item_InfiniteFly 1560", "Resources:Get:InfiniteItem:Daily 1560"));
}

// The coin count repeats the weight just to give each entry a prize; the test looks at indexes,
// addresses and weights.
std::vector<RandomCommonReward> Table(std::initializer_list<int> weights) {
  std::vector<RandomCommonReward> table;
  for (const int weight : weights) {
    table.push_back({weight, {{.type = ResType::Coin, .count = weight}}});
  }
  return table;
}

TEST(PrizeTableTest, ADrawTakesTheFirstEntryWhoseRunningSumIsAboveTheNumberDrawn) {
  // Weights {1, 3} have the running sums 1 and 4, so a 0 takes index 0 and 1 to 3 take index 1.
  // Weights {0, 2, 0, 1} have the sums 0, 2, 2 and 3: 0 and 1 take index 1, 2 takes index 3, and
  // the entries of weight 0 are passed over. A table of nothing but zeros gives index 0.
  struct Case {
    std::vector<RandomCommonReward> table;
    int drawnBelow;  ///< The total that the number is drawn below.
    std::vector<int> indexByNumber;
  };
  const Case cases[] = {
      {Table({1, 3}), 4, {0, 1, 1, 1}},
      {Table({0, 2, 0, 1}), 3, {1, 1, 3}},
      {Table({0, 0}), 0, {0}},
  };
  for (const Case& entry : cases) {
    for (int seed = 1; seed <= 40; ++seed) {
      // Seeding twice with the same value lets the test learn the number that GetRandomReward will
      // draw. This holds only while the function's first draw is over the same range; another draw
      // ahead of it would shift the sequence and break the expected indexes.
      Random::SetSeed(seed);
      const int number = Random::Range(0, entry.drawnBelow);
      Random::SetSeed(seed);
      int index = -1;
      const std::vector<CommonReward>* rewards = GameRewardManager::GetRandomReward(entry.table, index);
      ASSERT_EQ(index, entry.indexByNumber.at(static_cast<size_t>(number)));
      // Addresses are compared, not contents: the result points into the table that was passed, so
      // the table has to outlive it.
      EXPECT_EQ(rewards, &entry.table[static_cast<size_t>(index)].rewards);
    }
  }
  // Starting from 5 shows that the index is written even for an empty table. It becomes 0 there,
  // so the null pointer, and not the index, tells that there was no prize.
  int index = 5;
  EXPECT_EQ(GameRewardManager::GetRandomReward({}, index), nullptr);
  EXPECT_EQ(index, 0);

  // An expected count is the number of draws times the entry's share of the total weight: 100 * 1
  // / 4 = 25 and 100 * 3 / 4 = 75.
  EXPECT_THAT(GameRewardManager::GetExpectCount(Table({1, 3}), 100), Pointwise(FloatEq(), {25.0f, 75.0f}));
  EXPECT_THAT(GameRewardManager::GetExpectCount(Table({2, 2, 4}), 8), Pointwise(FloatEq(), {2.0f, 2.0f, 4.0f}));
}

}  // namespace
}  // namespace lh
