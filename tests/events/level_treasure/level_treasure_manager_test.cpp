/*
 * Drives a weekend event whose chest pays after ten passed levels, by moving the clock and the
 * player's highest playable level. EnterHome stands for one visit to the home: the manager detects
 * there whether the event runs, and the tests then read its counters and take the chest. The level
 * at the start is kept in DB and the time left in a countdown, so both last from one visit to the
 * next within a test. Cases that must not affect each other remove the countdown first.
 */
#include "events/level_treasure/level_treasure_manager.h"

#include <string>
#include <vector>

#include "events/level_treasure/level_treasure_setting.h"
#include "events/rewards_test.h"
#include "platform/core/wall_clock.h"
#include "shell/data/db.h"
#include "shell/data/global_vars.h"

namespace lh {
namespace {

class LevelTreasureTest : public RewardsTest {
 protected:
  LevelTreasureTest() {
    m_settings->moduleSwitch["LevelTreasure"] = {.cloudKey = "LevelTreasure", .state = true};
    // Both opening levels are 10, so the gate gives the same answer whichever of them is read.
    m_settings->OpenLevelTreasureLevel = 10;
    m_settings->OpenLevelTreasureLevelUserB = 10;
    CommonReward coins;
    coins.type = ResType::Coin;
    coins.count = 300;
    CommonReward bomb;
    bomb.type = ResType::Item;
    bomb.gameItem = GameItem::ItemPreGame_Bomb;
    bomb.count = 1;
    m_settings->Record(levelTreasureSetting).m_levelTreasureLevelConfigs = {.needPassLevel = 10,
                                                                            .rewardList = {coins, bomb}};
    GlobalVars::CurrentStageToRoomConfig.MaxStageCount = 200;
  }

  /// A home entry at that moment, with the player's highest playable level.
  bool EnterHome(DateTime now, int available) {
    // The clock moves before the countdowns are updated, so that a period that ran out between two
    // visits has ended when DetectActive looks.
    WallClock::Set(now);
    m_countdowns.Update();
    LocalUser::Current().SetAvailabeStage(available);
    m_treasure.DetectActive();
    return m_treasure.IsActive();
  }

  // Keeps the reports that start with "tenbox", so that other design reports do not disturb an
  // exact comparison.
  std::vector<std::string> Events() {
    std::vector<std::string> events;
    for (const std::string& report : TakeReports("design")) {
      if (report.starts_with("tenbox")) {
        events.push_back(report);
      }
    }
    return events;
  }

  LevelTreasureManager m_treasure;
};

// 2026-01-30 is a Friday, the 31st a Saturday.
TEST_F(LevelTreasureTest, TheGateWantsAWeekendTheOpenLevelAndTenReleasedLevelsLeft) {
  struct Case {
    const char* name;
    DateTime now;
    int available;
    bool active;
  };
  // With 200 levels released, level 190 leaves 200 - 190 = 10 and passes, while 191 leaves nine.
  const Case cases[] = {
      {"Thursday", DateTime(2026, 1, 29, 12), 50, false},
      {"Sunday", DateTime(2026, 2, 1, 12), 50, false},
      {"below the open level", DateTime(2026, 1, 30, 12), 9, false},
      {"nine levels left", DateTime(2026, 1, 30, 12), 191, false},
      {"ten levels left", DateTime(2026, 1, 30, 12), 190, true},
      {"Saturday", DateTime(2026, 1, 31, 12), 50, true},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.name);
    m_countdowns.RemoveCountDown("LevelTreasureTime", CountDownType::Local);
    EXPECT_EQ(EnterHome(entry.now, entry.available), entry.active);
  }
  // Day and level repeat the active Saturday case, so the switch alone turns the event off.
  m_settings->moduleSwitch["LevelTreasure"].state = false;
  EXPECT_FALSE(EnterHome(DateTime(2026, 1, 31, 12), 50));
}

TEST_F(LevelTreasureTest, TheEventEndsWhenSaturdayEnds) {
  struct Case {
    DateTime now;
    int minutesLeft;
  };
  // Friday at nine has 15 hours left and Saturday adds 24: 39 hours, or 2340 minutes.
  const Case cases[] = {
      {DateTime(2026, 1, 30, 9), (15 + 24) * 60},
      {DateTime(2026, 1, 31, 23), 60},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.now.ToString());
    m_countdowns.RemoveCountDown("LevelTreasureTime", CountDownType::Local);
    EnterHome(entry.now, 50);
    EXPECT_EQ(MinutesLeft("LevelTreasureTime"), entry.minutesLeft);
  }
}

TEST_F(LevelTreasureTest, TenLevelsFromTheStartPayTheChestOnceAWeekend) {
  ASSERT_TRUE(EnterHome(DateTime(2026, 1, 30, 9), 100));
  EXPECT_EQ(DB::GetInt("StartLevelTreasureLevel"), 100);
  LocalUser::Current().SetAvailabeStage(109);
  EXPECT_EQ(m_treasure.PassedCount(), 9);
  EXPECT_FALSE(m_treasure.CanGetReward());
  // GetTreasure must refuse by itself at 109 - 100 = 9 levels, without the caller asking
  // CanGetReward.
  m_treasure.GetTreasure();
  EXPECT_EQ(CoinsGained(), 0);

  LocalUser::Current().SetAvailabeStage(110);
  EXPECT_TRUE(m_treasure.CanGetReward());
  m_treasure.GetTreasure();
  // The second call finds the chest taken: the coins stay at 300, with one bomb and one report.
  m_treasure.GetTreasure();
  EXPECT_EQ(CoinsGained(), 300);
  EXPECT_EQ(m_items.GetItemCount(GameItem::ItemPreGame_Bomb), 1);
  EXPECT_EQ(Events(), std::vector<std::string>{"tenbox:complete"});
  EXPECT_TRUE(m_treasure.CollectedAll());
  EXPECT_FALSE(m_treasure.CanGetReward());

  // Saturday goes on from Friday's start, and the chest stays taken.
  EXPECT_FALSE(EnterHome(DateTime(2026, 1, 31, 20), 112));
  // The start is still 100, so 112 gives 12; a start moved by Saturday's visit would give 0.
  EXPECT_EQ(m_treasure.PassedCount(), 12);

  // The next weekend begins again at the level of its first home entry.
  EXPECT_TRUE(EnterHome(DateTime(2026, 2, 6, 8), 115));
  EXPECT_EQ(m_treasure.PassedCount(), 0);
  EXPECT_FALSE(m_treasure.CollectedAll());
}

TEST_F(LevelTreasureTest, NothingIsPassedBeforeTheFirstStart) {
  LocalUser::Current().SetAvailabeStage(150);
  // Without a stored start, the 150 levels already open must not count as passed.
  EXPECT_EQ(m_treasure.PassedCount(), 0);
  EXPECT_FALSE(m_treasure.CanGetReward());
}

}  // namespace
}  // namespace lh
