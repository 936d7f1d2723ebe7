/*
 * Checks the battle pass from its plain rules up to whole game starts: experience tables, which
 * rewards can be taken, weekly season numbers and the fate of an ended season. The rules are asked
 * directly on a record or table. The rest goes through Start, which sets the clock and builds a
 * fresh manager over the same DB, so a second Start in a test acts as a restart of the game. The
 * date given to Start decides the season, and Stored reads the record back from the DB to prove
 * that a change was saved.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "events/battle_pass/battle_pass_config.h"
#include "events/battle_pass/battle_pass_exp_config.h"
#include "events/battle_pass/battle_pass_manager.h"
#include "events/rewards_test.h"
#include "framework/app/app.h"
#include "framework/app/app_skin.h"
#include "home/map_pop_manager.h"
#include "level/game_logic.h"
#include "platform/store/prefs.h"
#include "shell/data/db.h"
#include "shell/flags/cloud_flag.h"
#include "shell/flags/fire_base_flag.h"

namespace lh {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using RewardFlow = BattlePassData::RewardFlow;
using Step = BattlePassExpConfig::LevelToExpItem;

// The number that opens a step is an exclusive upper bound: levels 1 to 9 cost 3, 10 to 19 cost 5
// and 20 to 29 cost 8. Many totals below rest on these costs, so a change here moves them too.
const BattlePassData::ExpTable kTable = {{10, 3}, {20, 5}, {31, 8}};

/// Each level's free reward gives as many coins as its number, its paid reward as many gems.
BattlePassConfig Tracks() {
  BattlePassConfig config;
  // Levels count from 1 while the vectors count from 0, so level 3 sits in slot 2 and gives 3
  // coins or 3 gems. Because the counts differ, a credited sum tells which levels were paid.
  for (int level = 1; level <= BattlePassData::kLevels; ++level) {
    config.freeRewards.push_back({.type = ResType::Coin, .count = level});
    config.paidRewards.push_back({.type = ResType::Money, .count = level});
  }
  return config;
}

// A table with one step covering levels up to 30, so the `exp` found at its front identifies which
// table was chosen.
BattlePassExpConfig::LevelToExpConfigs TableFor(int lt, int exp) {
  return {.LT = lt, .levelExp = {{31, exp}}};
}

class BattlePassTest : public RewardsTest {
 protected:
  BattlePassTest() {
    m_settings->Record(battlePassDefaultConfig) = Tracks();
    m_settings->Record(battlePassDefaultExpConfig).expConfigs = {{.LT = 0, .levelExp = kTable}};
    m_settings->moduleSwitch["BattlePass"] = {.cloudKey = "BattlePass", .state = true};
    m_settings->OpenBattlePassLevel = 1;
    CloudFlag::SetInstance(std::make_unique<FireBaseFlag>());
    // Lies above the version limits tried in OnlyBuildsOfTheHalfMonthRuleUpgradeFromIt, so a plain
    // start follows the weekly seasons. The upgrade test lowers it to 1.
    App::LastVersionNum = 90000;
    // Windows are queued through static calls, so they are cleared here for HasWindow to answer
    // for this test alone.
    MapPopManager::Clear();
  }

  /// A start of the game at `at`: a fresh manager loads the season and the stored record, and the home gates it.
  BattlePassManager& Start(DateTime at) {
    // The clock must be set before InitData, which picks the season from the current date.
    WallClock::Set(at);
    m_starts.push_back(std::make_unique<BattlePassManager>());
    BattlePassManager& pass = *m_starts.back();
    pass.InitData();
    pass.DetectActive();
    return pass;
  }

  static BattlePassData Stored() { return FromJsonText<BattlePassData>(DB::GetString(BattlePassData::kStoreKey)); }

  // Keeps the managers of earlier starts alive, since tests hold references to several at once.
  // The vector may grow without breaking them because it moves the pointers and not the managers.
  std::vector<std::unique_ptr<BattlePassManager>> m_starts;
};

TEST_F(BattlePassTest, EachLevelTakesTheExperienceOfItsStep) {
  // Both sides of each bound are tried: level 9 still costs 3 and level 10 already 5. Level 30 is
  // the top, so it needs 0 although the last step reaches past it.
  const std::pair<int, int> cases[] = {{1, 3}, {9, 3}, {10, 5}, {19, 5}, {20, 8}, {29, 8}, {30, 0}};
  BattlePassData record;
  for (const auto& [level, exp] : cases) {
    SCOPED_TRACE(level);
    EXPECT_EQ(record.GetNextLevelExp(kTable, level), exp);
  }
  // 0 asks for the record's own level; a table without a step for it gives 1.
  record.level = 12;
  EXPECT_EQ(record.GetNextLevelExp(kTable, 0), 5);
  EXPECT_EQ(record.GetNextLevelExp({{10, 3}}, 0), 1);
  EXPECT_EQ(record.GetNextLevelExp({}, 0), 1);
  // One error for each of the two calls that found no step for level 12: the table ending at 10
  // and the empty one.
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("ErrorExp!"), HasSubstr("ErrorExp!")));
}

TEST_F(BattlePassTest, TheLastTableBelowThePlayersActiveDaysHolds) {
  BattlePassExpConfig config;
  config.expConfigs = {TableFor(0, 1), TableFor(7, 2), TableFor(14, 3), TableFor(30, 4)};
  // The comparison is strict: on day 7 the table with LT 7 does not hold yet, on day 8 it does.
  // Day 0 is below or equal to every LT and still gets the first table rather than none.
  const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {7, 1}, {8, 2}, {15, 3}, {30, 3}, {31, 4}};
  for (const auto& [days, exp] : cases) {
    SCOPED_TRACE(days);
    EXPECT_EQ(config.ConfigFor(days).front().exp, exp);
  }
  EXPECT_TRUE(BattlePassExpConfig().ConfigFor(5).empty());
}

TEST_F(BattlePassTest, ARewardIsTakenOnceAndThePaidOneNeedsTheTicket) {
  BattlePassData record;
  record.level = 7;
  struct Case {
    int level;
    bool free;
    bool exceptPaid;
    bool can;
  };
  // The record stands at level 7 without the ticket. A paid reward is refused unless `exceptPaid`
  // leaves the ticket out of the question. The player's own level counts as reached, level 8 does
  // not, and 0 and 31 lie outside the track.
  const Case unpaid[] = {{5, false, false, false}, {5, false, true, true},  {5, true, false, true},
                         {7, true, false, true},   {8, true, false, false}, {0, true, false, false},
                         {31, true, true, false}};
  for (const Case& entry : unpaid) {
    SCOPED_TRACE(entry.level);
    EXPECT_EQ(record.IsCanCollectReward(entry.level, entry.free, entry.exceptPaid), entry.can);
  }

  record.paid = true;
  // Level 5 is kept in slot 4. Taking the free reward must leave the paid one open, and taking
  // both moves the slot on to GetAll.
  record.SetCollectData(5, true);
  EXPECT_EQ(record.getRewards[4], RewardFlow::GetFree);
  EXPECT_FALSE(record.IsCanCollectReward(5, true, false));
  EXPECT_TRUE(record.IsCanCollectReward(5, false, false));
  record.SetCollectData(5, false);
  EXPECT_EQ(record.getRewards[4], RewardFlow::GetAll);
  EXPECT_TRUE(record.IsCollectedReward(5, true) && record.IsCollectedReward(5, false));
  EXPECT_EQ(Stored().getRewards[4], RewardFlow::GetAll);
}

TEST_F(BattlePassTest, AStoredRecordOfAnotherShapeHoldsThirtyLevels) {
  // The first record has too few reward slots and a level below 1, the second a level above the
  // top. Loading must bring both to thirty slots and a level from 1 to 30, as levels are used as
  // indexes into the list.
  const std::pair<const char*, int> cases[] = {
      {R"({"id":5,"level":0,"getRewards":[3,1]})", 1},
      {R"({"id":5,"level":44,"getRewards":[)"
       "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,3,3]}",
       30},
  };
  for (const auto& [text, level] : cases) {
    SCOPED_TRACE(text);
    const BattlePassData record = FromJsonText<BattlePassData>(text);
    EXPECT_EQ(record.getRewards.size(), 30u);
    EXPECT_EQ(record.level, level);
    EXPECT_FALSE(record.IsCanCollectReward(31, true, true));
  }
}

TEST_F(BattlePassTest, SeasonsRunFromFridayToFriday) {
  struct Case {
    DateTime now;
    int id;
    DateTime end;
  };
  // The season changes at midnight: an hour before Friday 26 November 2021 it is still 100, at
  // 00:00 it is 101. The third case starts in the week of Friday 30 January 2026, 218 weeks later,
  // and 101 + 218 = 319.
  const Case cases[] = {
      {DateTime(2021, 11, 25, 23), 100, DateTime(2021, 11, 26)},
      {DateTime(2021, 11, 26), 101, DateTime(2021, 12, 3)},
      {DateTime(2026, 1, 31, 9), 319, DateTime(2026, 2, 6)},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.now.ToIso8601());
    // Without this the record of the case before would be found as an ended season.
    DB::DeleteKey(BattlePassData::kStoreKey);
    const BattlePassManager& pass = Start(entry.now);
    EXPECT_EQ(pass.GetCurrentID(), entry.id);
    EXPECT_EQ(pass.endTime, entry.end);
    EXPECT_EQ(Stored().id, entry.id);
  }
}

TEST_F(BattlePassTest, AnUpgradeFromTheHalfMonthRuleJoinsTwoWeeksIntoOneSeason) {
  const AppSkin& skin = App::Skin();
  App::LastVersionNum = 1;
  DB::SetString(BattlePassData::kStoreKey, R"({"id":7,"paid":true,"exp":2,"level":6})");
  DB::SetInt("FixNewBattlePassWeekID", 1);
  // This Saturday lies in the week that the plain rule would number 102. The upgrade gives it 103
  // and the end of the following week, so the player keeps level and ticket for both weeks and no
  // season counts as ended.
  BattlePassManager& first = Start(DateTime(2021, 12, 4));
  EXPECT_EQ(first.GetCurrentID(), 103);
  EXPECT_EQ(first.endTime, DateTime(2021, 12, 17));
  EXPECT_EQ(first.CurrentData().level, 6);
  EXPECT_TRUE(first.IsPaidUser());
  EXPECT_FALSE(first.needGetReward);
  EXPECT_FALSE(DB::HasKey("FixNewBattlePassWeekID"));

  // The second week of it: the rule ran once, the season and the record stay.
  const BattlePassManager& second = Start(DateTime(2021, 12, 11));
  EXPECT_EQ(second.GetCurrentID(), 103);
  EXPECT_EQ(second.endTime, DateTime(2021, 12, 17));
  EXPECT_EQ(second.CurrentData().level, 6);
  // The version check still says yes here, so it is not what keeps the second start from moving
  // the season again.
  EXPECT_TRUE(BattlePassManager::UpgradeBattlePass(skin));
}

TEST_F(BattlePassTest, OnlyBuildsOfTheHalfMonthRuleUpgradeFromIt) {
  struct Case {
    const AppSkin& skin;
    int last;
    bool upgrades;
  };
  // The limit differs by skin and is inclusive: Starloft upgrades from 50007 but not from 50008,
  // Skin1 from 50004 but not from 50005.
  const Case cases[] = {
      {AppSkin::Starloft(), 50007, true}, {AppSkin::Starloft(), 50008, false}, {AppSkin::Skin1(), 50004, true},
      {AppSkin::Skin1(), 50005, false},   {AppSkin::Skin2(), 50007, true},     {AppSkin::Skin3(), 50005, true},
      {AppSkin::Skin3(), 50006, false},   {AppSkin::Skin5(), 10009, true},     {AppSkin::Skin6(), 10008, false},
      {AppSkin::Skin7(), 1, false},
  };
  for (const Case& entry : cases) {
    // Puts skin and version into one readable number: index 1 with version 50004 traces as 150004.
    SCOPED_TRACE(entry.skin.Index * 100000 + entry.last);
    App::LastVersionNum = entry.last;
    EXPECT_EQ(BattlePassManager::UpgradeBattlePass(entry.skin), entry.upgrades);
  }
}

TEST_F(BattlePassTest, AWinGivesLessExperienceForEachFailureAndRaisesTheLevel) {
  BattlePassManager& pass = Start(DateTime(2026, 1, 31, 9));
  // A win is worth 3, less 1 for each failure on the same stage, but never under 1: five failures
  // still give 1.
  const std::pair<int, int> gains[] = {{0, 3}, {1, 2}, {2, 1}, {5, 1}};
  for (const auto& [fails, gain] : gains) {
    GameLogic::SameStageFailCount(fails);
    EXPECT_EQ(pass.GetThisStageExpStr(), std::to_string(gain));
  }

  GameLogic::SameStageFailCount(0);
  // One step below the top: 7 + 3 = 10 experience, level 29 costs 8, so level 30 is reached with 2
  // left over. `tmp_exp` keeps the 10 from before the cost was taken off.
  pass.CurrentData().level = 29;
  pass.CurrentData().exp = 7;
  pass.OnGameWin();
  EXPECT_EQ(pass.CurrentData().level, 30);
  EXPECT_EQ(pass.CurrentData().exp, 2);
  EXPECT_EQ(pass.tmp_exp, 10);
  EXPECT_EQ(pass.lastAddExp, 3);
  EXPECT_TRUE(pass.LevelUp);
  EXPECT_TRUE(pass.FinishPass());
  EXPECT_EQ(Stored().level, 30);
  EXPECT_THAT(TakeReports("design"), Contains("battlepass:FinishPassDay:16"));
  // A further win at the top level must not report the finish again.
  pass.OnGameWin();
  EXPECT_THAT(TakeReports("design"), Not(Contains("battlepass:FinishPassDay:16")));
}

TEST_F(BattlePassTest, ARemoteTableWithoutTablesLeavesTheSettingsOnes) {
  for (const char* remote : {"{}", "not json", R"({"expConfigs":[]})"}) {
    SCOPED_TRACE(remote);
    Prefs::Set("FirebaseFlagBattlePassExpRemoteConfig", std::string(remote));
    BattlePassManager& pass = Start(DateTime(2026, 1, 31, 9));
    // Three experience at the default cost of 3 lifts level 1 to exactly 2, which shows that the
    // settings' table was used.
    pass.OnGameWin();
    EXPECT_EQ(pass.CurrentData().level, 2);
    // The next start falls into the same season and would otherwise go on from level 2.
    DB::DeleteKey(BattlePassData::kStoreKey);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("the default ones hold")));
  }
  // With a cost of 1 per level the same win climbs three levels at once, from 1 to 4.
  Prefs::Set("FirebaseFlagBattlePassExpRemoteConfig",
             std::string(R"({"expConfigs":[{"LT":0,"levelExp":[{"level":31,"exp":1}]}]})"));
  BattlePassManager& pass = Start(DateTime(2026, 1, 31, 9));
  pass.OnGameWin();
  EXPECT_EQ(pass.CurrentData().level, 4);
}

TEST_F(BattlePassTest, TakingARewardCreditsItOnce) {
  BattlePassManager& pass = Start(DateTime(2026, 1, 31, 9));
  pass.CurrentData().level = 30;
  // Level 3 is reached, so the missing ticket is the sole reason for this refusal. The later one
  // on the free track comes from the reward being taken already.
  EXPECT_FALSE(pass.AcceptReward(3, false));
  EXPECT_TRUE(pass.AcceptReward(3, true));
  EXPECT_FALSE(pass.AcceptReward(3, true));
  EXPECT_EQ(CoinsGained(), 3);
  pass.CurrentData().paid = true;
  EXPECT_TRUE(pass.AcceptReward(3, false));
  EXPECT_EQ(MoneyGained(), 3);
  EXPECT_EQ(Stored().getRewards[2], RewardFlow::GetAll);
}

TEST_F(BattlePassTest, TheCountdownShowsDaysFromMoreThanTwoDaysOnAndStopsAtZero) {
  BattlePassManager& pass = Start(DateTime(2026, 1, 31, 9));
  // The season ends on 6 February at 00:00. On 3 February at 19:00 there are 53 hours left, two
  // whole days, so hours are shown. On 2 February at 23:00 there are 73 hours, three whole days,
  // so the day text appears. Past the end the time stays at zero.
  const std::pair<DateTime, std::string> cases[] = {
      {DateTime(2026, 2, 3, 19), "53:00:00"},
      {DateTime(2026, 2, 2, 23), "3 Text_Day"},
      {DateTime(2026, 2, 6, 0, 0, 1), "00:00:00"},
  };
  for (const auto& [now, text] : cases) {
    WallClock::Set(now);
    EXPECT_EQ(pass.GetDeltaTime(true), text);
  }
  WallClock::Set(DateTime(2026, 2, 2, 23));
  // With false the day form is off, and the same 73 hours are written as a clock.
  EXPECT_EQ(pass.GetDeltaTime(false), "73:00:00");
  // These tests have no texts: the day word is its key.
  for (const std::string& error : TakeErrors()) {
    EXPECT_THAT(error, HasSubstr("<LocalizationManager>"));
  }
}

class BattlePassEndTest : public BattlePassTest {
 protected:
  /// The player reached level 4 of the season before, bought it and took both rewards of level 2.
  void EndSeasonAtLevelFour() {
    // A Tuesday in season 318, which ends on Friday 30 January. The starts on 31 January therefore
    // find it ended.
    BattlePassManager& before = Start(DateTime(2026, 1, 27));
    before.CurrentData().level = 4;
    before.CurrentData().paid = true;
    // Level and ticket are set in memory only; SetCollectData writes the record, so it has to come
    // after them for the next start to see them.
    before.CurrentData().SetCollectData(2, true);
    before.CurrentData().SetCollectData(2, false);
  }
};

TEST_F(BattlePassEndTest, TheEndedSeasonsUntakenRewardsAreHandedOutAtTheHomeEntry) {
  EndSeasonAtLevelFour();
  // The first season stored its rewards at once.
  ASSERT_TRUE(DB::HasKey(BattlePassManager::kLocalConfigKey));

  // A restart before the home entry, and a start with the pass switched off, keep the ended season waiting.
  Start(DateTime(2026, 1, 31, 9));
  m_settings->moduleSwitch["BattlePass"].state = false;
  BattlePassManager& off = Start(DateTime(2026, 1, 31, 10));
  // With the pass switched off nothing may be paid, yet the ended season must not be lost: the
  // start at 11 o'clock still finds it.
  off.TryGetLosedReward();
  EXPECT_EQ(CoinsGained(), 0);
  // Meanwhile the store holds the new season's record, which is what the cloud merges.
  EXPECT_EQ(Stored().id, 319);
  EXPECT_EQ(Stored().level, 1);

  m_settings->moduleSwitch["BattlePass"].state = true;
  BattlePassManager& pass = Start(DateTime(2026, 1, 31, 11));
  ASSERT_TRUE(pass.needGetReward);
  pass.TryGetLosedReward();
  // Levels 1, 3 and 4 are paid on both tracks; level 2 was taken during the season and is left
  // out, which makes 8 of each.
  EXPECT_EQ(CoinsGained(), 1 + 3 + 4);
  EXPECT_EQ(MoneyGained(), 1 + 3 + 4);
  EXPECT_TRUE(MapPopManager::HasWindow("UIBattlePassEnd"));
  EXPECT_EQ(pass.GetLocalConfig()->id, 319);

  // Credited once: a restart before the end window showed hands out nothing more.
  m_rewards.Finished();
  BattlePassManager& again = Start(DateTime(2026, 1, 31, 12));
  EXPECT_FALSE(again.needGetReward);
  again.TryGetLosedReward();
  EXPECT_EQ(CoinsGained(), 8);
}

TEST_F(BattlePassEndTest, AnEndedSeasonWithoutItsStoredRewardsHandsOutNothing) {
  EndSeasonAtLevelFour();
  // The rewards of the ended season are known just from this entry. Without it nothing is
  // credited, and the ended record is dropped with an error so that later starts do not try again.
  DB::DeleteKey(BattlePassManager::kLocalConfigKey);
  BattlePassManager& pass = Start(DateTime(2026, 1, 31, 9));
  pass.TryGetLosedReward();
  EXPECT_EQ(CoinsGained(), 0);
  EXPECT_FALSE(MapPopManager::HasWindow("UIBattlePassEnd"));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("rewards are not stored")));
  EXPECT_FALSE(DB::HasKey(BattlePassManager::kEndedDataKey));
  EXPECT_EQ(pass.GetLocalConfig()->id, 319);
}

TEST_F(BattlePassTest, TheTicketOpensThePaidTrackAndIsSaved) {
  BattlePassData record;
  record.level = 4;
  record.GetVip();
  EXPECT_TRUE(record.paid);
  EXPECT_TRUE(Stored().paid);
  EXPECT_THAT(TakeReports("design"), Contains("battlepass:paidlevel:4"));
}

TEST_F(BattlePassTest, DeveloperLevelsStopAtThirty) {
  BattlePassManager& pass = Start(DateTime(2026, 1, 31, 9));
  // Some experience is put in first, so that the 0 below shows that reaching the top clears it.
  pass.CurrentData().exp = 4;
  pass.DevAddLevel(44);
  EXPECT_EQ(Stored().level, 30);
  EXPECT_EQ(Stored().exp, 0);
  EXPECT_TRUE(pass.LevelUp);
  pass.DevClearExp();
  EXPECT_EQ(Stored().level, 1);
}

}  // namespace
}  // namespace lh
