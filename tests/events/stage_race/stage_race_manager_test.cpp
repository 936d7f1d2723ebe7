/*
 * Tests the weekly race from its making to its prize. DetectActive does most of the work: it makes
 * a race in an open week, keeps the current one, and after the period settles, keeps or clears it
 * by the player's place and claim. Wins move the player's racer, CalRank turns levels into
 * standings and final places, and AcceptReward credits the prize and marks the stored race. Memory
 * and store must agree throughout, so many tests load the race again, and the clock is moved to
 * reach each stage of the week.
 */
#include "events/stage_race/stage_race_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "events/stage_race/stage_race_setting.h"
#include "events/stage_race/stage_race_test.h"
#include "platform/net/http.h"
#include "shell/data/db.h"

namespace lh {
namespace {

// The start of the week that the tests use; the open period of six days runs to the end of
// Saturday, 31 January.
const DateTime kMonday(2026, 1, 26);

using StageRaceManagerTest = StageRaceTest;

// The race covers 22 levels, so a player at 20 must be able to reach 42: with 41 levels released
// no race is made, with 42 one is.
TEST_F(StageRaceManagerTest, ARaceIsMadeOnlyInAnOpenWeekForAPlayerAtItsLevelWithLevelsEnoughLeft) {
  struct Case {
    const char* what;
    int switchFlag;
    int level;
    int released;
    DateTime now;
    bool made;
  };
  const Case cases[] = {
      {"the start day at midnight", 1, 20, 60, kMonday, true},
      {"the last open day", 1, 20, 60, DateTime(2026, 1, 31, 23, 59, 59), true},
      {"the day after the open period", 1, 20, 60, DateTime(2026, 2, 1, 12), false},
      {"the switch off", 0, 20, 60, kMonday, false},
      {"below the open level", 1, 19, 60, kMonday, false},
      {"one level too few left", 1, 20, 41, kMonday, false},
      {"just enough levels left", 1, 20, 42, kMonday, true},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.what);
    // Clears both the stored race and the one in memory; a race left by the previous case would be
    // kept, and its conditions would go untested.
    DB::DeleteKey(StageRaceData::kStoreKey);
    m_race.CurrentData = nullptr;
    SetFlag("CloudSwitchStageRace", entry.switchFlag);
    LocalUser::Current().SetAvailabeStage(entry.level);
    GlobalVars::CurrentStageToRoomConfig.MaxStageCount = entry.released;
    SetClock(entry.now);

    m_race.DetectActive();

    EXPECT_EQ(m_race.IsActive(), entry.made);
    EXPECT_EQ(m_race.CurrentData != nullptr, entry.made);
    EXPECT_EQ(DB::HasKey(StageRaceData::kStoreKey), entry.made);
  }
}

TEST_F(StageRaceManagerTest, ANewRaceStartsAtTheWeekStartWithThePlayerFirstAndAllAtTheirLevel) {
  SetClock(kMonday);
  TakeReports("design");

  m_race.DetectActive();

  ASSERT_TRUE(m_race.IsShowInHUD());
  EXPECT_EQ(Race().GetStartTime(), kMonday);
  EXPECT_EQ(Race().start_stage, 20);
  EXPECT_EQ(m_race.GetEndStage(), 42);
  // All stand at level 20, and a tie keeps the order of the ids, which puts the player first.
  EXPECT_EQ(Race().allRank, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(m_race.GetUserRank(), 1);
  EXPECT_EQ(m_race.GetUserOldRank(), 1);
  EXPECT_EQ(Race().lastLoginTime, kMonday.Ticks());
  for (const StageRaceUserData& racer : Race().userDatas) {
    EXPECT_EQ(racer.stage, 20);
    EXPECT_EQ(racer.end_stage, 42);
  }
  EXPECT_TRUE(Racer(0).isUser);
  EXPECT_EQ(TakeReports("design"), (std::vector<std::string>{"StageRace_Open"}));

  // The next entry in the same week keeps it, and a new process reads it back.
  const std::shared_ptr<StageRaceData> made = m_race.CurrentData;
  m_race.DetectActive();
  // Compares the pointers: a second detection in the same week must not build the race anew.
  EXPECT_EQ(m_race.CurrentData, made);
  m_race.InitData();
  // InitData builds a new object from the store, so the two are compared by their text.
  EXPECT_EQ(ToJsonText(*m_race.CurrentData), ToJsonText(*made));
}

TEST_F(StageRaceManagerTest, TheWeekAndItsCountdownFollowTheStartDay) {
  struct Case {
    DateTime now;
    DateTime start;
    bool open;
    const char* left;
  };
  // Monday at midnight has six days left, or 144 hours. From Thursday 18:55:57 there are 5:04:03
  // to midnight and two more days, which makes 53:04:03. Sunday is closed but still belongs to the
  // week begun on 26 January.
  const Case cases[] = {
      {DateTime(2026, 1, 26, 0), kMonday, true, "144:00:00"},
      {DateTime(2026, 1, 29, 18, 55, 57), kMonday, true, "53:04:03"},
      {DateTime(2026, 2, 1, 0), kMonday, false, "00:00:00"},
      {DateTime(2026, 2, 2, 0), DateTime(2026, 2, 2), true, "144:00:00"},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.now.ToIso8601());
    SetClock(entry.now);
    EXPECT_EQ(m_race.GetStartTime(), entry.start);
    EXPECT_EQ(m_race.IsOpenTime(), entry.open);
    EXPECT_EQ(m_race.GetDeltaTime(false), entry.left);
  }
  // The clock still stands at Monday 2 February from the last case, so the end is one week after
  // that.
  EXPECT_EQ(m_race.GetNoRewardEndTime(), DateTime(2026, 2, 9));
}

TEST_F(StageRaceManagerTest, ARecordTenSecondsOrMoreOffTheWeekStartIsAnOldWeek) {
  SetClock(DateTime(2026, 1, 27, 8));
  // The limit is open on both sides: 9 seconds after and 9.5 before still count as this week,
  // while exactly 10 either way does not.
  for (const auto& [offset, thisWeek] : {std::pair{9.0, true}, {-9.5, true}, {10.0, false}, {-10.0, false}}) {
    const StageRaceData race(kMonday.AddSeconds(offset), 20, 22);
    EXPECT_EQ(m_race.IsThisWeek(race), thisWeek) << offset;
  }
}

TEST_F(StageRaceManagerTest, StandingsKeepTheOrderOfTiesAndTheSettledPlaces) {
  UseTestRace();
  EXPECT_EQ(Race().allRank, (std::vector<int>{4, 3, 2, 1, 0}));

  // Ties keep the previous order: racer 1 caught up with racer 3 stays behind.
  Racer(1).stage = 23;
  Race().CalRank(false);
  // At 23, racer 1 passes racer 2 at 22 and draws level with racer 3.
  EXPECT_EQ(Race().allRank, (std::vector<int>{4, 3, 1, 2, 0}));

  // The player finishes first; two opponents arriving later in one update are placed in the order they came.
  Racer(0).stage = 42;
  m_race.CalRank(false);
  EXPECT_EQ(Racer(0).final_rank, 1);
  Racer(2).stage = 42;
  // Ranking between the two arrivals settles racer 2 in second place before racer 1 reaches the
  // same level; their levels alone could not tell them apart.
  m_race.CalRank(false);
  Racer(1).stage = 42;
  m_race.CalRank(false);
  // The settled racers come first in the order of their places, followed by the others by level:
  // racer 4 at 24, then racer 3 at 23.
  EXPECT_EQ(Race().allRank, (std::vector<int>{0, 2, 1, 4, 3}));
  EXPECT_EQ(Racer(0).final_rank, 1);
  EXPECT_EQ(Racer(2).final_rank, 2);
  EXPECT_EQ(Racer(1).final_rank, 3);
  EXPECT_EQ(Racer(4).final_rank, 0);

  // Forced, everyone is settled where they stand.
  m_race.CalRank(true);
  // Neither racer has reached 42; forcing gives them the places left over, 4 and 5.
  EXPECT_EQ(Racer(4).final_rank, 4);
  EXPECT_EQ(Racer(3).final_rank, 5);
}

TEST_F(StageRaceManagerTest, WonLevelsMoveThePlayerToTheNextLevelUpToTheEnd) {
  SetClock(kMonday.AddHours(8));
  m_race.DetectActive();
  TakeReports("design");

  // The racer's level is taken from the player's next level, so several levels won at once count
  // together: 20 goes to 25 in one call.
  LocalUser::Current().SetAvailabeStage(25);
  m_race.OnGameWin();
  EXPECT_EQ(Racer(0).stage, 25);
  EXPECT_TRUE(m_race.IsShowHudAdd);
  // Loaded from the store, so the win must have been saved already and not just kept in memory.
  EXPECT_EQ(StageRaceData::Load()->userDatas[0].stage, 25);

  LocalUser::Current().SetAvailabeStage(50);
  m_race.OnGameWin();
  // The player's 50 is cut to the race's end at 42, and arriving there settles first place and
  // sends the finish report.
  EXPECT_EQ(Racer(0).stage, 42);
  EXPECT_EQ(Racer(0).final_rank, 1);
  EXPECT_EQ(m_race.GetUserRank(), 1);
  EXPECT_EQ(TakeReports("design"), (std::vector<std::string>{"StageRace_FinishStage:1"}));
}

/// What the first detection after the open period does with a race that the player left in a state.
TEST_F(StageRaceManagerTest, AnEndedRaceIsPaidKeptOrClearedByThePlayersPlace) {
  struct Case {
    const char* what;
    int playerStage;  ///< The others stand at 20 + id.
    bool claimed;
    DateTime now;
    bool kept;
    bool autoReward;
  };
  // The others stand at 21, 22, 23 and 24, and the player comes last among equals. At 23 the
  // player is behind racers 4 and 3, so third; at 22 racer 2 is ahead as well, so fourth, which
  // wins nothing.
  const Case cases[] = {
      {"third, waiting for the claim", 23, false, DateTime(2026, 2, 1, 9), true, false},
      {"third, a day after the period", 23, false, DateTime(2026, 2, 2, 0, 0, 1), true, true},
      {"fourth: lost", 22, false, DateTime(2026, 2, 1, 9), false, false},
      {"claimed early", 30, true, DateTime(2026, 2, 1, 9), false, false},
      {"claimed early, seen in the next week", 30, true, DateTime(2026, 2, 2, 9), false, false},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.what);
    // The race is put in place while its week is open, and the clock then jumps past the end, so
    // the detection below is the first to see it over.
    SetClock(kMonday.AddHours(9));
    UseTestRace();
    Racer(0).stage = entry.playerStage;
    Race().hasGetReward = entry.claimed;
    // Too few levels are left for a new race to take the old one's place.
    LocalUser::Current().SetAvailabeStage(50);
    SetClock(entry.now);

    m_race.DetectActive();

    ASSERT_EQ(m_race.CurrentData != nullptr, entry.kept);
    EXPECT_EQ(m_race.IsActive(), entry.kept);
    // Once the prize is to be given automatically, the race leaves the HUD and asks for its reward
    // window instead, though it stays active.
    EXPECT_EQ(m_race.IsShowInHUD(), entry.kept && !entry.autoReward);
    EXPECT_EQ(DB::HasKey(StageRaceData::kStoreKey), entry.kept);
    if (entry.kept) {
      EXPECT_TRUE(Race().IsFinished);
      EXPECT_EQ(Race().IsAutoReward, entry.autoReward);
      EXPECT_EQ(m_race.IsShowReward(), entry.autoReward);
      // The finished mark is read from the store, so a restart would not lose it.
      EXPECT_EQ(StageRaceData::Load()->IsFinished, true);
    } else {
      EXPECT_FALSE(m_race.CanPopUp());
    }
  }
}

TEST_F(StageRaceManagerTest, ALostRaceReportsItsPlaceOnce) {
  SetClock(kMonday.AddHours(9));
  UseTestRace();
  TakeReports("design");
  SetClock(DateTime(2026, 2, 1, 9));
  m_race.DetectActive();
  // The first detection has cleared the race, so the second has nothing left to report.
  m_race.DetectActive();
  // The player stands at 20, behind all four opponents, hence place 5.
  EXPECT_EQ(TakeReports("design"), (std::vector<std::string>{"StageRace_FinishOverTime:5"}));
}

TEST_F(StageRaceManagerTest, WithSevenOpenDaysTheNextRaceFollowsAClaimedOneAtOnce) {
  // Seven open days leave no closed day between two weeks, so clearing the old race and making the
  // new one fall into one detection.
  m_settings->Record(stageRaceSetting).m_totalDays = 7;
  SetClock(kMonday.AddHours(9));
  UseTestRace();
  Race().hasGetReward = true;
  SetClock(DateTime(2026, 2, 2, 9));

  m_race.DetectActive();

  ASSERT_TRUE(m_race.CurrentData);
  EXPECT_EQ(Race().GetStartTime(), DateTime(2026, 2, 2));
  // The claim mark was set on the old race; finding it unset shows that this is a new one and not
  // the old one with another date.
  EXPECT_FALSE(Race().hasGetReward);
  EXPECT_TRUE(m_race.IsActive());
}

TEST_F(StageRaceManagerTest, ThePrizeOfThePlayersPlaceIsCreditedOnceEvenAcrossARestart) {
  SetClock(kMonday.AddHours(9));
  UseTestRace();
  Racer(0).stage = 42;
  // Reaching 42 is not enough for a prize of first place here: the ranking is what settles the
  // place.
  m_race.CalRank(false);
  ASSERT_EQ(Racer(0).final_rank, 1);

  EXPECT_TRUE(m_race.AcceptReward());
  EXPECT_EQ(CoinsGained(), 400);
  EXPECT_FALSE(m_race.AcceptReward());
  EXPECT_EQ(CoinsGained(), 400);

  // Killed before the reward window ended: the stored race is already marked.
  m_race.InitData();
  EXPECT_TRUE(Race().hasGetReward);
  EXPECT_FALSE(m_race.AcceptReward());
  EXPECT_EQ(CoinsGained(), 400);

  // Claimed during the open period: the race stays until it expires.
  m_race.OnFinishAcceptReward();
  EXPECT_TRUE(m_race.CurrentData);
}

TEST_F(StageRaceManagerTest, AnAutomaticPrizeClearsTheRaceWhenItsWindowEnds) {
  SetClock(kMonday.AddHours(9));
  UseTestRace();
  // The player draws level with racer 4 at 24 and stays behind in the tie, which gives second
  // place and 200 coins.
  Racer(0).stage = 24;
  // More than a day after the period ended, so detection turns the unclaimed prize into an
  // automatic one.
  SetClock(DateTime(2026, 2, 3, 9));
  m_race.DetectActive();
  ASSERT_TRUE(m_race.IsShowReward());
  ASSERT_EQ(Racer(0).final_rank, 2);

  EXPECT_TRUE(m_race.AcceptReward());
  // Ends the reward window. The old race has to go first, since a race still held would keep this
  // week's from being made.
  m_race.OnFinishAcceptReward();

  // The old race is gone, and this week's is made in its place.
  EXPECT_EQ(CoinsGained(), 200);
  ASSERT_TRUE(m_race.CurrentData);
  EXPECT_EQ(Race().GetStartTime(), DateTime(2026, 2, 2));
  EXPECT_FALSE(m_race.IsShowReward());
  EXPECT_TRUE(m_race.IsShowInHUD());
  EXPECT_EQ(StageRaceData::Load()->GetStartTime(), DateTime(2026, 2, 2));
}

TEST_F(StageRaceManagerTest, PlacesPastThirdGetTheThirdPrize) {
  // Place 0 means no place at all and falls to the third prize too, as does 4.
  for (const auto& [rank, coins] : {std::pair{1, 400}, {2, 200}, {3, 100}, {4, 100}, {0, 100}}) {
    EXPECT_EQ(m_race.GetRewardByRank(rank).at(0).count, coins) << rank;
  }
}

TEST_F(StageRaceManagerTest, TheRaceWindowPopsUpInAnOpenWeekWithANetworkOnly) {
  SetClock(kMonday.AddHours(9));
  m_race.DetectActive();
  EXPECT_TRUE(m_race.CanPopUp());
  // The race itself stays as it was; losing the network alone stops the window.
  Http::SetReachability(Reachability::None);
  EXPECT_FALSE(m_race.CanPopUp());
}

TEST_F(StageRaceManagerTest, TheBoardsStandingsAreCopiedOnlyForAShownRace) {
  SetClock(kMonday.AddHours(9));
  m_race.DetectActive();
  // Racer 3 leads at 30 while the rest stand at 20. The ranking changes allRank, and SyncAllRank
  // then copies it to allRankOld and saves it.
  Racer(3).stage = 30;
  m_race.CalRank(false);
  m_race.SyncAllRank();
  EXPECT_EQ(Race().allRankOld, Race().allRank);
  EXPECT_EQ(Race().GetUserRank_Old(3), 1);
  EXPECT_EQ(StageRaceData::Load()->allRankOld, Race().allRank);

  const std::shared_ptr<StageRaceUserData> leader = m_race.GetUserDataByRank(1);
  EXPECT_EQ(leader->id, 3);
  // Places run from 1 to 5, so 6 has no racer and gives null.
  EXPECT_FALSE(m_race.GetUserDataByRank(6));
  // Level 31 is 11 of the 22 levels past the start at 20, which is one half.
  EXPECT_FLOAT_EQ(m_race.GetProgress(31), 0.5f);
}

}  // namespace
}  // namespace lh
