#include "events/suprise_chest/suprise_chest_manager.h"

#include <gtest/gtest.h>

#include "events/rewards_test.h"
#include "events/suprise_chest/suprise_chest_setting.h"
#include "shell/data/db.h"

namespace lh {
namespace {

constexpr int kOpenLevel = 22;

/// The chest's settings as they ship: open from level 22, the prize drawn from a weighted table.
class SupriseChestTest : public RewardsTest {
 protected:
  SupriseChestTest() {
    m_settings->OpenSupriseChestLevel = kOpenLevel;
    m_settings->moduleSwitch["SupriseChest"] = {.cloudKey = "SupriseChest", .state = true};
  }

  /// The day so far: the day's first level, the chests opened, the level of the last offer, the levels missed.
  void SetDay(int firstToday, int opened, int seen, int missed) {
    DB::SetInt(SupriseChestManager::SUPRISE_TODAY_FIRST_LEVEL, firstToday);
    m_chests.SetSpriseCount(opened);
    m_chests.SetLastSeenChestLevel(seen);
    m_chests.ChestFailCount = missed;
  }

  SupriseChestManager m_chests;
};

TEST_F(SupriseChestTest, TheRuleOfWhichLevelCarriesAChest) {
  struct Case {
    int level, firstToday, opened, seen, missed;
    bool chest;
  };
  const Case cases[] = {
      {21, 22, 0, 0, 9, false},  // below the open level
      {30, 30, 2, 0, 9, false},  // two chests opened today
      {31, 30, 1, 0, 0, true},   // none offered yet: any level past the day's first
      {30, 30, 0, 0, 4, true},   // ... or the first after more than three missed
      {30, 30, 0, 0, 3, false},
      {30, 30, 0, 28, 1, true},  // offered before, back at the day's first level: 1, 4, 7
                                 // missed
      {30, 30, 0, 28, 7, true},
      {30, 30, 0, 28, 0, false},  // -4 leaves -1 when truncated
      {30, 30, 0, 28, 3, false},
      {33, 30, 0, 33, 2, true},  // at the level of the last offer: 2, 5, 8 missed
      {33, 30, 0, 33, 5, true},
      {33, 30, 0, 33, 0, false},
      {33, 30, 0, 33, 3, false},
      {39, 30, 0, 33, 0, true},  // further on: more than five levels past the last offer
      {38, 30, 0, 33, 9, false},
  };
  for (const Case& c : cases) {
    LocalUser::Current().SetAvailabeStage(c.level);
    SetDay(c.firstToday, c.opened, c.seen, c.missed);
    EXPECT_EQ(m_chests.NeedGenSuprise(), c.chest) << "level " << c.level << ", first " << c.firstToday << ", opened "
                                                  << c.opened << ", seen " << c.seen << ", missed " << c.missed;
  }
}

TEST_F(SupriseChestTest, ANewDayStartsFromTheOpenLevelOrThePlayersAndForgetsTheCounts) {
  for (const auto& [level, first] : {std::pair{5, kOpenLevel}, std::pair{40, 40}}) {
    LocalUser::Current().SetAvailabeStage(level);
    SetDay(1, 2, 35, 6);
    m_chests.ClearData();
    EXPECT_EQ(DB::GetInt(SupriseChestManager::SUPRISE_TODAY_FIRST_LEVEL), first);
    EXPECT_EQ(m_chests.GetSpriseCount(), 0);
    EXPECT_EQ(m_chests.LastSeenChestLevel(), 0);
    EXPECT_EQ(DB::GetInt(SupriseChestManager::COLLECT_FAIL_COUNT), 0);
  }
}

TEST_F(SupriseChestTest, TheGateStaysShutWhateverTheSwitchAndTheLevel) {
  LocalUser::Current().SetAvailabeStage(50);
  m_chests.DetectActive();
  EXPECT_FALSE(m_chests.IsActive());
}

TEST_F(SupriseChestTest, TheBiggerChestPaysEachRewardOfOneSetTwiceAndCountsOneChest) {
  CommonReward coins;
  coins.type = ResType::Coin;
  coins.count = 60;
  CommonReward bombs;
  bombs.type = ResType::Item;
  bombs.gameItem = GameItem::ItemPreGame_Bomb;
  bombs.count = 1;
  m_settings->Record(supriseChestSetting).m_supriseChestRewards = {{.weight = 1, .rewards = {coins, bombs}}};
  const int bombsBefore = m_items.GetItemCount(GameItem::ItemPreGame_Bomb);

  m_chests.GetSupriseChest(true);
  EXPECT_EQ(CoinsGained(), 120);
  EXPECT_EQ(m_items.GetItemCount(GameItem::ItemPreGame_Bomb), bombsBefore + 2);
  EXPECT_EQ(m_chests.GetSpriseCount(), 1);
  m_chests.GetSupriseChest(false);
  EXPECT_EQ(CoinsGained(), 180);
  EXPECT_EQ(m_chests.GetSpriseCount(), 2);

  // An empty table holds nothing and counts no chest.
  m_settings->Record(supriseChestSetting).m_supriseChestRewards.clear();
  m_chests.GetSupriseChest(true);
  EXPECT_EQ(CoinsGained(), 180);
  EXPECT_EQ(m_chests.GetSpriseCount(), 2);
}

}  // namespace
}  // namespace lh
