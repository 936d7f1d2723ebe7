/*
 * Checks the champion league, which replays hard levels once all normal ones are won: its gate,
 * the draw of levels, the milestones of a round, and what survives a restart or a closed gate. A
 * league runs DetectActive, then InitData, then LoadStage and OnStageFinish for each level.
 * Progress lies in the DB under the manager's keys, so a second Manager in a test acts as a
 * restart. The league counts its own stage numbers, apart from the real number of the level
 * played.
 */
#include "events/champion_league/champion_league_manager.h"

#include <array>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "events/champion_league/champion_league_config.h"
#include "events/rewards/game_reward_manager.h"
#include "shell/data/db.h"
#include "shell/data/game_user_item_manager.h"
#include "shell/data/global_vars.h"
#include "shell/data/local_user.h"
#include "shell/time/count_down_manager.h"
#include "stage/stage_bundle_test.h"
#include "stage/stage_data.h"

namespace lh {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::UnorderedElementsAre;
using Manager = ChampionLeagueManager;

/// `count` gems.
std::vector<CommonReward> Gems(int count) {
  CommonReward gems;
  gems.type = ResType::Money;
  gems.count = count;
  return {gems};
}

/// A level file, normal or timed.
std::string Level(int stage, bool timed = false) {
  return R"({"StageNum": )" + std::to_string(stage) + R"(, "Type": )" + (timed ? "1" : "0") +
         R"(, "ColorCount": 4, "Datas": {"values": [{"Grids": [{}]}]}, "TotalStep": 20})";
}

/// Levels 1 to 5: 1 is too easy for the league, 3 is timed, 5 has no file.
const std::map<std::string, std::string> kStages = {
    {"StageLevelConfig", R"({"StageLevels": [{"Stage": 1, "Level": 1.5}, {"Stage": 2, "Level": 2},
        {"Stage": 3, "Level": 3}, {"Stage": 4, "Level": 2.5}, {"Stage": 5, "Level": 4}]})"},
    {"Stage1_1", Level(1)},
    {"Stage2_1", Level(2)},
    {"Stage3_1", Level(3, true)},
    {"Stage4_1", Level(4)},
};

class ChampionLeagueTest : public StageBundleTest {
 protected:
  ChampionLeagueTest() {
    // The stage count, the user's finished flag and the current stage live in globals, so they are
    // set for each test and not left as an earlier one had them.
    GlobalVars::CurrentStageToRoomConfig.MaxStageCount = 60;
    m_settings->moduleSwitch["ChampionLeague"] = {.cloudKey = "ChampionLeague", .state = true};
    m_settings->Record(championLeagueConfig).personalRewards = {{3, Gems(20)}, {9, Gems(30)}, {15, Gems(50)}};
    LocalUser::Current().FinishAllStage = true;
    GlobalVars::CurStageData = nullptr;
    m_countdowns.Load();
    LocalUser::Current().AddCoin(1, "Start");
    // The balance is taken last, so MoneyGained counts just what the test itself credits.
    m_startMoney = LocalUser::Current().Money;
  }

  /// A test has no screen to show a paid box on: the reward manager says so.
  void TakeUnshownRewards() { EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Empty reward"))); }

  /// Level 5 is dropped when it is drawn, which the draw decides.
  void TakeMissingFileErrors() { EXPECT_THAT(TakeErrors(), testing::Each(HasSubstr("the stage 5file is null"))); }

  int MoneyGained() const { return LocalUser::Current().Money - m_startMoney; }

  /// A league opened at the first home entry, as the home state makes it.
  static void Open(Manager& league) {
    // The gate comes first because InitData depends on it: with the gate closed it forgets the
    // stored round.
    league.DetectActive();
    league.InitData();
  }

  /// Plays the league's next level to a win; its real number.
  static int Win(Manager& league) {
    EXPECT_TRUE(league.LoadStage());
    // The number is read between the draw and the finish, since OnStageFinish moves the league on
    // to its next stage.
    const int real = league.CurRealStageNum();
    league.OnStageFinish();
    return real;
  }

  CountDownManager m_countdowns;
  GameUserItemManager m_items;
  GameRewardManager m_rewards;

 private:
  int m_startMoney = 0;
};

TEST_F(ChampionLeagueTest, TheGateNeedsTheSwitchAndEveryLevelWon) {
  // Switch and finished levels are both needed; the two false cases each lack one of them.
  for (const auto& [on, finished, open] : {std::tuple(true, true, true), {false, true, false}, {true, false, false}}) {
    m_settings->moduleSwitch["ChampionLeague"].state = on;
    LocalUser::Current().FinishAllStage = finished;
    Manager league;
    league.DetectActive();
    EXPECT_EQ(league.IsActive(), open) << on << finished;
  }
}

TEST_F(ChampionLeagueTest, ACycleOffersEveryNormalHardLevelOnceUnderTheLeaguesNumbers) {
  Start(kStages);
  Manager league;
  Open(league);
  std::vector<int> won = {Win(league), Win(league)};
  // The order of the draw is free, so both wins are compared as a set. Level 1 has difficulty 1.5
  // and stays out, while level 2 with exactly 2 is in.
  EXPECT_THAT(won, UnorderedElementsAre(2, 4));
  EXPECT_EQ(league.CurrentStage(), 3);
  EXPECT_EQ(league.CupCount(), 2);
  // The global stage number follows the league's count, 2 for the second level loaded, and not the
  // real number of the level.
  EXPECT_EQ(GlobalVars::CurStageNum, 2);
  // The timed level and the one without a file were dropped; the next level starts a new cycle.
  EXPECT_TRUE(league.LoadStage());
  EXPECT_THAT(league.CurRealStageNum(), testing::AnyOf(2, 4));
  // The list of played levels was cleared when the new cycle began, and a level that is loaded but
  // not won does not enter it.
  EXPECT_FALSE(DB::HasKey(Manager::PLAYED_STAGE));
  TakeMissingFileErrors();
}

TEST_F(ChampionLeagueTest, AChosenLevelIsOfferedAgainAfterARestart) {
  Start(kStages);
  int chosen = 0;
  {
    Manager league;
    Open(league);
    // A league number that matches no real level in the pool, so the two numberings cannot be
    // confused in the checks below.
    league.SetCurrentStage(7);
    ASSERT_TRUE(league.LoadStage());
    chosen = league.CurRealStageNum();
    EXPECT_EQ(GlobalVars::CurStageData->StageNum, chosen);
  }
  // Emptied so that the stage found after the restart must come from the second league's own load.
  GlobalVars::CurStageData = nullptr;
  Manager league;
  Open(league);
  ASSERT_TRUE(league.LoadStage());
  EXPECT_EQ(league.CurRealStageNum(), chosen);
  EXPECT_EQ(GlobalVars::CurStageNum, 7);
  EXPECT_EQ(GlobalVars::CurStageData->StageNum, chosen);
  TakeMissingFileErrors();
}

TEST_F(ChampionLeagueTest, WithOnlyTimedLevelsLeftANewCycleBegins) {
  Start(kStages);
  // With 2 and 4 played, the timed level 3 and level 5 without a file remain. Both are dropped
  // while drawing, so LoadStage has to start a new cycle by itself and return 2 or 4.
  DB::SetIntArray(Manager::PLAYED_STAGE, {2, 4});
  Manager league;
  Open(league);
  EXPECT_THAT(league.LeagueStages(), ElementsAre(3, 5));
  ASSERT_TRUE(league.LoadStage());
  EXPECT_THAT(league.CurRealStageNum(), testing::AnyOf(2, 4));
  EXPECT_EQ(GlobalVars::CurStageData->Type, StageType::Normal);
  TakeMissingFileErrors();
}

TEST_F(ChampionLeagueTest, APoolWithoutANormalLevelOpensNothing) {
  // A new cycle cannot help here, as neither level is playable. LoadStage must give up with false
  // instead of drawing for ever.
  Start({{"StageLevelConfig", R"({"StageLevels": [{"Stage": 3, "Level": 3}, {"Stage": 5, "Level": 2}]})"},
         {"Stage3_1", Level(3, true)}});
  Manager league;
  Open(league);
  EXPECT_FALSE(league.LoadStage());
  EXPECT_EQ(league.CurRealStageNum(), 0);
  EXPECT_FALSE(GlobalVars::CurStageData);
  const std::vector<std::string> errors = TakeErrors();
  ASSERT_FALSE(errors.empty());
  // The last error is checked because dropping level 5 may write others before it.
  EXPECT_THAT(errors.back(), HasSubstr("no normal level"));
}

TEST_F(ChampionLeagueTest, MilestonesAreDueAtOrAboveTheirCountAndTheLastEndsTheRound) {
  Manager league;
  Open(league);
  struct Case {
    int round;
    std::array<int, 3> claimed;
    int due;
  };
  for (const auto& [round, claimed, due] :
       {Case{2, {0, 0, 0}, -1}, Case{3, {0, 0, 0}, 0}, Case{5, {0, 0, 0}, 0}, Case{5, {1, 0, 0}, -1},
        Case{12, {1, 0, 0}, 1}, Case{20, {1, 1, 0}, 2}, Case{20, {1, 1, 1}, -1}}) {
    league.SetPersonalRoundStage(round);
    league.hadPersonalRewards = claimed;
    // Starts at a value that is no result, which proves that the call writes -1 when nothing is
    // due.
    int index = 7;
    EXPECT_EQ(league.NeedSendPersonalRewards(index), due >= 0) << round;
    EXPECT_EQ(index, due) << round;
  }

  // One win past the last milestone of 15. Paying it sets the round to 0 and opens all boxes
  // again; the extra win is not carried over.
  league.SetPersonalRoundStage(16);
  league.hadPersonalRewards = {1, 1, 0};
  league.SendPersonalRewards(2);
  TakeUnshownRewards();
  EXPECT_EQ(league.PersonalRoundStage(), 0);
  EXPECT_THAT(league.hadPersonalRewards, ElementsAre(0, 0, 0));
  EXPECT_EQ(MoneyGained(), 50);
}

TEST_F(ChampionLeagueTest, AWinPastAnUnclaimedMilestoneStillPaysIt) {
  Start(kStages);
  Manager league;
  Open(league);
  // The round stands on the first milestone of 3, unclaimed, and the win moves it to 4. The
  // milestone must still be due, and its 20 gems are paid once.
  league.SetPersonalRoundStage(3);
  Win(league);
  TakeMissingFileErrors();
  int index = -1;
  ASSERT_TRUE(league.NeedSendPersonalRewards(index));
  EXPECT_EQ(index, 0);
  league.SendPersonalRewards(index);
  TakeUnshownRewards();
  EXPECT_EQ(MoneyGained(), 20);
  EXPECT_THAT(DB::GetIntArray(Manager::PERSONAL_REWARDS), ElementsAre(1, 0, 0));
  EXPECT_FALSE(league.NeedSendPersonalRewards(index));
  EXPECT_THAT(TakeReports("design"), testing::Contains("champion_stage3"));
}

TEST_F(ChampionLeagueTest, WithFewerMilestonesTheLastConfiguredOneEndsTheRound) {
  m_settings->Record(championLeagueConfig).personalRewards = {{2, Gems(5)}, {4, Gems(6)}};
  Manager league;
  Open(league);
  league.SetPersonalRoundStage(4);
  league.hadPersonalRewards = {1, 0, 0};
  // Index 1 is the last of two milestones, so it ends the round although the claimed list has room
  // for three.
  league.SendPersonalRewards(1);
  TakeUnshownRewards();
  EXPECT_EQ(league.PersonalRoundStage(), 0);
  EXPECT_THAT(league.hadPersonalRewards, ElementsAre(0, 0, 0));
  // No third milestone is configured: the call reports an error and credits nothing, which leaves
  // the 6 gems of the call before.
  league.SendPersonalRewards(2);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("no milestone 2")));
  EXPECT_EQ(MoneyGained(), 6);
}

TEST_F(ChampionLeagueTest, AClosedLeagueForgetsItsRoundButNotItsCups) {
  DB::SetInt(Manager::CUP_COUNT, 12);
  DB::SetInt(Manager::CURRENT_STAGE, 13);
  // Shorter than the three boxes on purpose. A later open league reads the same list as 1, 0, 0.
  DB::SetIntArray(Manager::PERSONAL_REWARDS, {1});
  DB::SetIntArray(Manager::PLAYED_STAGE, {2});
  {
    LocalUser::Current().FinishAllStage = false;
    Manager league;
    Open(league);
    EXPECT_EQ(league.CupCount(), 12);
    EXPECT_FALSE(DB::HasKey(Manager::CURRENT_STAGE));
    EXPECT_FALSE(DB::HasKey(Manager::PLAYED_STAGE));
    EXPECT_FALSE(DB::HasKey(Manager::PERSONAL_REWARDS));
    // Opened later in the same process, its first win counts on from the stored cups.
    LocalUser::Current().FinishAllStage = true;
    league.DetectActive();
    // The league opens without a new InitData, so the cups must have been loaded while it was
    // closed: 12 + 1 = 13. The stage number began again at 1 and is 2 after this win.
    league.OnStageFinish();
    EXPECT_EQ(league.CupCount(), 13);
  }
  DB::SetIntArray(Manager::PERSONAL_REWARDS, {1});
  Manager league;
  Open(league);
  EXPECT_EQ(league.CupCount(), 13);
  EXPECT_EQ(league.CurrentStage(), 2);
  EXPECT_THAT(league.hadPersonalRewards, ElementsAre(1, 0, 0));
}

TEST_F(ChampionLeagueTest, WinsAreReportedOnceADayPerGroupOfTen) {
  Manager league;
  Open(league);
  // Drops the reports made so far, so that the list below holds those of the wins alone.
  TakeReports("design");
  // Stages 24 and 25 fall into the same group and give one report for the day; 104 belongs to
  // another group and gives its own.
  for (const int stage : {24, 25, 104}) {
    league.SetCurrentStage(stage);
    league.OnStageFinish();
  }
  EXPECT_THAT(TakeReports("design"), ElementsAre("ChampionPlayStage:0002-30", "ChampionPlayStage:0100"));
}

}  // namespace
}  // namespace lh
