/*
 * Plays levels on the controller to a win or a loss and checks what remains: coins, the stage
 * number, fail counts, reports and errors. A test usually prepares the config and globals, sets
 * the level up with `Begin`, then calls `Win` or `GameReallyFail` and runs frames until the flow
 * is `EGameState_UnStart`, where the results are read. The coin balance is zeroed shortly before
 * the end, so that it shows the pay of that level alone. Reports and errors are emptied first
 * where earlier ones would blur the result.
 */
#include <algorithm>
#include "board/game_area.h"
#include "cloud/cloud_login_manager.h"

#include "level/level_fixture.h"
#include "shell/data/db.h"
#include "shell/data/local_user.h"
#include "stage/game_block.h"

namespace lh {
namespace {

using enum TGameFlow;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class LevelEndTest : public LevelTest {
 protected:
  // Call this before the level is set up, since it replaces the controller that would hold the
  // level. The old one is destroyed first: assigning from `make_unique` alone would construct the
  // second while the first still lives.
  void PayInCoins() {
    config->bombCoinConfig = {{GameElements::LineHorizontal, 1, 10}, {GameElements::Bomb, 1, 20}};
    logic.reset();
    logic = std::make_unique<GameLogic>();
  }
};

// With no steps left, the extra coins come only from the two specials on the board: 10 for the
// line piece and 20 for the bomb, 30 in all, which are then paid on top of the finish reward.
TEST_F(LevelEndTest, TheSpecialsLeftGoOffAndPayWhileTheLevelAdvances) {
  DB::SetInt("LowBombCoinUser", 0);
  PayInCoins();
  Begin(R"(r g | y
           g r y B
           y y g r)");
  // From a balance of 0 the coins read later equal the pay of this level, and a count of 3 makes
  // it visible that the win sets it back to 0.
  DB::SetInt(LocalUser::kCoinKey, 0);
  DB::SetInt("SameStageFailCount", 3);
  Board().LeftSteps(0);
  Win();
  ASSERT_TRUE(RunUntilFlow(EGameState_EndEatingSpecial));
  ASSERT_TRUE(RunUntilFlow(EGameState_End));
  EXPECT_EQ(logic->GetExtraRewardCoin(), 10 + 20);
  EXPECT_EQ(logic->GetFinishRewardCoin(), config->FinishRewardCoins + 30);

  ASSERT_TRUE(RunUntilFlow(EGameState_UnStart));
  EXPECT_EQ(LocalUser::Current().Coins, config->FinishRewardCoins + 30);
  EXPECT_EQ(GameLogic::SameStageFailCount(), 0);
  EXPECT_EQ(GlobalVars::CurStageNum, 2);
  EXPECT_EQ(LocalUser::Current().AvailabeStage, 2);
}

// `QuickEnd` does the whole payout inside the call: no frame runs between it and the checks, yet
// the flow is at the end and the four steps are used up.
TEST_F(LevelEndTest, SkippingTheEndPaysTheStepsLeftAtOnce) {
  PayInCoins();
  Begin(R"(r g r r
           g r y b)");
  Board().LeftSteps(4);
  logic->m_openFestival = true;
  Win();
  logic->QuickEnd();
  EXPECT_EQ(logic->m_gameFlow, EGameState_End);
  EXPECT_EQ(Board().LeftSteps(), 0);
  EXPECT_EQ(logic->m_festivalCoin, 16);
  // Four pieces drawn from the weighted list, each of 10 or 20 coins.
  EXPECT_GE(logic->GetExtraRewardCoin(), 40);
  EXPECT_LE(logic->GetExtraRewardCoin(), 80);
}

// Without `PayInCoins` the weighted list is empty. Both ways to the end are tried with three steps
// left: frame by frame through the step reward, then by `QuickEnd` on a second level of the same
// controller.
TEST_F(LevelEndTest, WithoutSpecialPiecesToDrawFromTheStepsLeftPayNothingAndTheWinGoesOn) {
  Begin(R"(r g r r
           g r y b)");
  ASSERT_TRUE(logic->bombCoinWeight.empty());
  Board().LeftSteps(3);
  Win();
  ASSERT_TRUE(RunUntilFlow(EGameState_EndStepRewarding));
  EXPECT_EQ(logic->m_leftSteps, 3);
  ASSERT_TRUE(RunUntilFlow(EGameState_UnStart));
  EXPECT_EQ(logic->GetExtraRewardCoin(), 0);

  StartLevel(R"(r r g r)");
  BeginPlay();
  Board().LeftSteps(3);
  Win();
  logic->QuickEnd();
  EXPECT_EQ(logic->GetExtraRewardCoin(), 0);
}

// The vertical piece takes the horizontal price of 10, and the rainbow, which `PayInCoins` gives
// no price, adds 0, so the total is 10.
TEST_F(LevelEndTest, AVerticalLinePieceIsPaidAsAHorizontalOneAndAnUnpricedPieceNotAtAll) {
  PayInCoins();
  StartLevel("r r g r");
  logic->ProcessRewardCoins(GameElements::LineVertical, 0, 0, false);
  logic->ProcessRewardCoins(GameElements::Rainbow, 0, 0, false);
  EXPECT_EQ(logic->GetExtraRewardCoin(), 10);
}

// Enters the end flow directly. Starting from 0, a balance of exactly 45 shows that the collected
// coins are paid without `FinishRewardCoins` on top.
TEST_F(LevelEndTest, ATimedStagePaysWhatWasCollectedAndNotTheFinishReward) {
  Begin("r r g r");
  Board().StageType = StageType::TimeReward;
  logic->m_stageRewardCoin = 45;
  DB::SetInt(LocalUser::kCoinKey, 0);
  logic->SetGameFlow(EGameState_End);
  ASSERT_TRUE(RunUntilFlow(EGameState_UnStart, 1));
  EXPECT_EQ(LocalUser::Current().Coins, 45);
}

// In a league level a win leaves the coins and the stage number alone, but still takes
// `SameStageFailCount` from 2 to 0. The loss after it raises that count to 1, while `FailCount`,
// which a normal loss raises, stays 0.
TEST_F(LevelEndTest, ALeagueLevelPaysNoCoinsAndSendsNoLevelAnalyticsButCountsItsLosses) {
  Begin("r r g r");
  GameLogic::SetGameMode(GameLogic::GameMode::League);
  DB::SetInt(LocalUser::kCoinKey, 0);
  DB::SetInt("SameStageFailCount", 2);
  // Empties the reports gathered so far, so that the list taken after the win holds only later
  // ones.
  TakeReports("app");
  Win();
  ASSERT_TRUE(RunUntilFlow(EGameState_UnStart));
  EXPECT_EQ(LocalUser::Current().Coins, 0);
  EXPECT_EQ(GlobalVars::CurStageNum, 1);
  EXPECT_EQ(GameLogic::SameStageFailCount(), 0);
  const std::vector<std::string> reports = TakeReports("app");
  EXPECT_THAT(reports, testing::Contains("EndChampion"));
  EXPECT_THAT(reports, testing::Not(testing::Contains(testing::StartsWith("level_up"))));

  logic->ClearGame();
  Begin("r r g r");
  GameLogic::SetGameMode(GameLogic::GameMode::League);
  logic->m_failReason = TGameFailReason::QuitBySelf;
  logic->GameReallyFail();
  RunLevel(kFrame);
  EXPECT_EQ(GameLogic::SameStageFailCount(), 1);
  EXPECT_EQ(logic->FailCount(), 0);
  GameLogic::SetGameMode(GameLogic::GameMode::Normal);
}

// `expectedStage` is checked against both the current and the available stage, which start out
// equal.
struct AdvanceCase {
  const char* name;
  int stage;
  bool lockStage;
  int expectedStage;
  bool expectedAllFinished;
};

class StageAdvanceTest : public LevelEndTest, public testing::WithParamInterface<AdvanceCase> {};

// The fixture's limit of 100 is what makes stage 100 the last. Winning 7 gives 8, under the lock 7
// stays 7, and 100 stays 100 but marks all stages as finished.
TEST_P(StageAdvanceTest, AWinMovesTheLevelOnUnlessItIsTheLastOrLocked) {
  const AdvanceCase& c = GetParam();
  GlobalVars::CurStageNum = c.stage;
  GlobalVars::LockStage = c.lockStage;
  LocalUser::Current().AvailabeStage = c.stage;
  Begin("r r g r");
  Win();
  ASSERT_TRUE(RunUntilFlow(EGameState_UnStart));
  GlobalVars::LockStage = false;
  EXPECT_EQ(GlobalVars::CurStageNum, c.expectedStage);
  EXPECT_EQ(LocalUser::Current().AvailabeStage, c.expectedStage);
  EXPECT_EQ(LocalUser::Current().FinishAllStage, c.expectedAllFinished);
}

INSTANTIATE_TEST_SUITE_P(Cases, StageAdvanceTest,
                         testing::Values(AdvanceCase{"Usual", 7, false, 8, false},
                                         AdvanceCase{"Locked", 7, true, 7, false},
                                         AdvanceCase{"Last", 100, false, 100, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelEndTest, ALostLevelCountsOnceAndALevelBeyondTheLastReportsNoAccount) {
  // The game's own: a second one is refused.
  ASSERT_TRUE(CloudLoginManager::Instance);
  // A recognisable name, so that the last check can tell whether it is in the error text.
  CloudLoginManager::Instance->Account = "player-account-name";
  GlobalVars::CurStageNum = 101;
  Begin("r r g r");
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("CurStageNum越界OnStageStart:101")));
  logic->m_failReason = TGameFailReason::QuitBySelf;
  logic->GameReallyFail();
  RunLevel(kFrame);
  // The frame above has already ended the level; ending it again must leave both counters at 1.
  logic->StaticEndGameDatas();
  EXPECT_EQ(logic->m_gameFlow, EGameState_UnStart);
  EXPECT_EQ(logic->FailCount(), 1);
  EXPECT_EQ(GameLogic::SameStageFailCount(), 1);
  const std::vector<std::string> errors = TakeErrors();
  ASSERT_THAT(errors, ElementsAre(HasSubstr("CurStageNum越界OnStageFailed:101")));
  EXPECT_THAT(errors[0], Not(HasSubstr("player-account-name")));
}

// `reports` need not be complete: the service may receive others beside them.
struct MilestoneCase {
  int stage;
  const char* service;
  std::vector<std::string> reports;
};

class MilestoneTest : public LevelEndTest, public testing::WithParamInterface<MilestoneCase> {};

TEST_P(MilestoneTest, AWonMilestoneLevelIsReportedToTheAttributionServices) {
  const MilestoneCase& c = GetParam();
  // The cases go up to stage 301, beyond the fixture's limit of 100.
  GlobalVars::CurrentStageToRoomConfig.MaxStageCount = 1000;
  GlobalVars::CurStageNum = c.stage;
  Begin("r r g r");
  TakeReports(c.service);
  Win();
  ASSERT_TRUE(RunUntilFlow(EGameState_UnStart));
  EXPECT_THAT(TakeReports(c.service), testing::IsSupersetOf(c.reports));
}

INSTANTIATE_TEST_SUITE_P(Stages, MilestoneTest,
                         testing::Values(MilestoneCase{8, "social", {"fb_mobile_tutorial_completion"}},
                                         MilestoneCase{9, "install", {"af_tutorial_completion"}},
                                         MilestoneCase{20, "social", {"fb_mobile_level_achieved 20"}},
                                         MilestoneCase{20, "app", {"Complete20"}},
                                         MilestoneCase{21, "install", {"level_21", "af_level_achieved"}},
                                         MilestoneCase{301, "install", {"level_301"}}),
                         [](const auto& info) {
                           // Stage 20 occurs twice and gtest needs unique names within a suite, so
                           // the service is included: `social20` and `app20`.
                           return std::string(info.param.service) + std::to_string(info.param.stage);
                         });

// The reports of all three wins are taken together after the loop, so a repeat at the next stage
// would raise the count to 2.
TEST_F(LevelEndTest, TheValueMilestoneIsReportedOnceFromLevelForty) {
  config->bombCoinConfig.clear();
  GlobalVars::CurrentStageToRoomConfig.MaxStageCount = 200;
  DB::SetFloat("ApplovinRevenueTotal", 0.5f);
  for (int stage : {39, 40, 41}) {
    GlobalVars::CurStageNum = stage;
    Begin("r r g r");
    Win();
    ASSERT_TRUE(RunUntilFlow(EGameState_UnStart));
    logic->ClearGame();
  }
  const std::vector<std::string> reports = TakeReports("install");
  EXPECT_EQ(std::count(reports.begin(), reports.end(), "Lv40And20Cent"), 1);
  EXPECT_EQ(DB::GetInt("Lv40And20Cent"), 1);
}

// Zero and negative times also give 10. From 290 on the seconds are kept as they are up to the
// cap: 295 stays 295, and 400 becomes 300.
TEST(PlayTimeTest, IsRoundedUpToTensBelow290AndCappedAt300) {
  const std::vector<std::pair<int, int>> cases = {{-5, 10},   {0, 10},    {9, 10},    {25, 30},  {289, 290},
                                                  {290, 290}, {295, 295}, {300, 300}, {400, 300}};
  for (const auto& [seconds, reported] : cases) {
    EXPECT_EQ(GameLogic::BucketPlayTime(seconds), reported) << seconds;
  }
}

}  // namespace
}  // namespace lh
