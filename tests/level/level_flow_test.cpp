/*
 * Checks how the controller moves between flows: the start wait, the decision between playing on,
 * winning and losing, and the clock of timed stages. `SetUp` leaves a level that is set up but not
 * yet started, so tests of actual play call `BeginPlay` first. They then change the board's steps,
 * type or targets directly and either ask for a decision with `CheckStageFinish` or let `RunLevel`
 * pass the time.
 */
#include "board/game_area.h"
#include "level/level_fixture.h"
#include "shell/data/db.h"

namespace lh {
namespace {

using enum TGameFlow;

class LevelFlowTest : public LevelTest {
 protected:
  void SetUp() override {
    StartLevel(R"(o o o o
                  o o o o
                  o o o o)");
    // A level without targets is won at once.
    Target(0, GameElements::Stone, 3);
  }

  // Turns the level already set up into a timed one. The clock stands still until
  // `StartRewardGame`.
  void MakeTimed(float seconds) {
    Board().StageType = StageType::TimeReward;
    logic->TimeStageDuration = seconds;
  }
};

// `BeginPlay` is left out on purpose: a single update still makes the pending stage check and
// finds no steps left.
TEST_F(LevelFlowTest, TheWholeFrameRunsBeforeTheStart) {
  logic->needCheckStage = true;
  Board().LeftSteps(0);
  RunLevel(kFrame);
  EXPECT_EQ(logic->m_gameFlow, EGameState_GameFaile);
}

// `m_bReadyToStart` is 1 during the wait and 2 after it. With a wait of 1 second it is still 1
// after 0.9 and is 2 after 1.1; the start time is then kept, even as another second passes.
TEST_F(LevelFlowTest, TheStartWaitEndsAfterItsTimeOrAtOnceWhenTheTargetsAreTapped) {
  config->defaultStartDuration = 1;
  logic->PlayStartEffect();
  RunLevel(0.9f);
  EXPECT_EQ(logic->m_bReadyToStart, 1);
  RunLevel(0.2f);
  EXPECT_EQ(logic->m_bReadyToStart, 2);
  const float started = logic->m_gameStartTimeReal;
  RunLevel(1);
  EXPECT_EQ(logic->m_gameStartTimeReal, started);

  logic->PlayStartEffect();
  logic->startEffectDuration = 0;
  RunLevel(kFrame);
  EXPECT_EQ(logic->m_bReadyToStart, 2);
}

struct FinishCase {
  const char* name;
  StageType type;
  int steps;
  int collected;  ///< Of a target of 3.
  bool autoPass;
  TGameFlow expected;
  TGameFailReason reason;
};

class StageFinishTest : public LevelFlowTest, public testing::WithParamInterface<FinishCase> {};

// Reaching the target counts before the step limit: 3 of 3 with 0 steps left is a win, 2 of 3 with
// 0 steps a loss. `m_hasProgressFinished` is set in both cases. The 10 seconds keep the timed case
// from running out.
TEST_P(StageFinishTest, DecidesBetweenPlayOnAWinAndTheStepLimit) {
  const FinishCase& c = GetParam();
  BeginPlay();
  Board().StageType = c.type;
  logic->TimeStageDuration = 10;
  Target(0, GameElements::Stone, 3, c.collected);
  Board().LeftSteps(c.steps);
  logic->AutoPassMode = c.autoPass;
  logic->CheckStageFinish();
  EXPECT_EQ(logic->m_gameFlow, c.expected);
  EXPECT_EQ(logic->m_failReason, c.reason);
  EXPECT_EQ(logic->m_hasProgressFinished, c.expected != EGameState_Playing);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StageFinishTest,
    testing::Values(
        FinishCase{"StepsLeft", StageType::Normal, 3, 2, false, EGameState_Playing, TGameFailReason::None},
        FinishCase{"Collected", StageType::Normal, 3, 3, false, EGameState_SugarCrushAnim, TGameFailReason::None},
        FinishCase{"CollectedWithTheLastStep", StageType::Normal, 0, 3, false, EGameState_SugarCrushAnim,
                   TGameFailReason::None},
        FinishCase{"OutOfSteps", StageType::Normal, 0, 2, false, EGameState_GameFaile, TGameFailReason::StepLimit},
        FinishCase{"TimedStagesHaveNoStepLimit", StageType::TimeReward, 0, 2, false, EGameState_Playing,
                   TGameFailReason::None},
        FinishCase{"AutoPass", StageType::Normal, 3, 0, true, EGameState_SugarCrushAnim, TGameFailReason::None}),
    [](const auto& info) { return std::string(info.param.name); });

// The failed flow is still there after 0.5 seconds and gone after 0.7.
TEST_F(LevelFlowTest, OutOfStepsTheLevelWaitsForTheOfferAndAFailedReshuffleIsLost) {
  BeginPlay();
  Board().LeftSteps(0);
  logic->CheckStageFinish();
  RunLevel(0.5f);
  EXPECT_EQ(logic->m_gameFlow, EGameState_GameFaile);
  RunLevel(0.2f);
  EXPECT_EQ(logic->m_gameFlow, EGameState_UnStart);

  // A board that cannot be restored goes on to the real failure instead, which raises the count
  // from 2 to 3. `FailCount` ends at 1, so running out of steps before it added nothing.
  logic->m_failReason = TGameFailReason::CanNotRestore;
  logic->SetGameFlow(EGameState_GameFaile);
  DB::SetInt("SameStageFailCount", 2);
  ASSERT_TRUE(RunUntilFlow(EGameState_GameRealFaile, 1));
  RunLevel(kFrame);
  EXPECT_EQ(logic->m_gameFlow, EGameState_UnStart);
  EXPECT_EQ(GameLogic::SameStageFailCount(), 3);
  EXPECT_EQ(logic->FailCount(), 1);
}

TEST_F(LevelFlowTest, TheLowMovesWarningIsDueOnceAtFiveStepsLeftOnASteppedStage) {
  BeginPlay();
  Board().LeftSteps(6);
  logic->OnGameDropFinish();
  EXPECT_FALSE(logic->bHurryAnimPlayed);
  Board().LeftSteps(5);
  logic->OnGameDropFinish();
  EXPECT_TRUE(logic->bHurryAnimPlayed);
  // The last hint is dated back by a whole interval, so the wait for the next one has already
  // passed.
  EXPECT_FLOAT_EQ(logic->m_lastHelpTime, Timer::s_currentGameTime - config->ShowHelpTimeInterval);
}

TEST_F(LevelFlowTest, ATimedStageRunsOnlyOnceStartedStopsForTheShopAndStaysStoppedWhenLost) {
  BeginPlay();
  MakeTimed(2);
  RunLevel(1);
  EXPECT_FLOAT_EQ(logic->TimeStageDuration, 2);

  logic->StartRewardGame();
  RunLevel(0.5f);
  // The tolerance of 0.02 is slightly more than one frame of 1/60 second.
  EXPECT_NEAR(logic->TimeStageDuration, 1.5f, 0.02f);
  logic->PauseRewardTime();
  RunLevel(0.5f);
  EXPECT_NEAR(logic->TimeStageDuration, 1.5f, 0.02f);
  logic->ResumeRewardTime();
  EXPECT_TRUE(logic->IsTimeRewardPlaying);

  // The shop opens, the player gives up behind it, and the shop closes.
  logic->PauseRewardTime();
  logic->GameReallyFail();
  logic->ResumeRewardTime();
  EXPECT_FALSE(logic->IsTimeRewardPlaying);
}

// None of the 3 stones is collected, so the win comes from the clock alone, which stops at exactly
// 0.
TEST_F(LevelFlowTest, ATimedStageThatRunsOutEndsAsWon) {
  BeginPlay();
  MakeTimed(0.5f);
  logic->StartRewardGame();
  RunLevel(0.4f);
  EXPECT_EQ(logic->m_gameFlow, EGameState_Playing);
  ASSERT_TRUE(RunUntilFlow(EGameState_UnStart, 0.2f));
  EXPECT_EQ(logic->TimeStageDuration, 0);
  EXPECT_EQ(GlobalVars::CurStageNum, 2);
}

TEST_F(LevelFlowTest, MovesAreTakenOnlyWhilePlayingWithStepsLeft) {
  BeginPlay();
  EXPECT_TRUE(logic->IsMoveAble());
  Board().LeftSteps(0);
  EXPECT_FALSE(logic->IsMoveAble());
  Board().LeftSteps(3);
  logic->SetGameFlow(EGameState_RewardTimeEnd);
  EXPECT_FALSE(logic->IsMoveAble());
  // With an item in use a move is taken even though the flow is not `EGameState_Playing`.
  logic->UsingItem = GameItem::ItemInGame_Hammer;
  EXPECT_TRUE(logic->IsMoveAble());
}

// Slot 0 matches red but is full at 5 of 5, so the search goes on to slot 1. No match gives -1.
// `Target` does not set a colour, so it is assigned through the reference it returns.
TEST_F(LevelFlowTest, UnfinishedTargetsAreFoundByElementAndColour) {
  Target(0, GameElements::Block, 5, 5).color = TBlockColor::Red;
  Target(1, GameElements::Block, 5).color = TBlockColor::Red;
  Target(2, GameElements::Stone, 5);
  EXPECT_EQ(logic->FindUnFinishedCollectIndex(GameElements::Block, TBlockColor::Red), 1);
  EXPECT_EQ(logic->FindUnFinishedCollectIndex(GameElements::Block, TBlockColor::Blue), -1);
  EXPECT_EQ(logic->FindUnFinishedCollectIndex(GameElements::Stone, TBlockColor::None), 2);
  EXPECT_EQ(logic->FindUnFinishedCollectIndex(GameElements::Ice, TBlockColor::None), -1);
}

}  // namespace
}  // namespace lh
