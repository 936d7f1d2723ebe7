/*
 * Starts small stages through the level fixture and checks what the controller and the board hold
 * afterwards. The cases cover the measured rectangle, the seeded fill, pieces fixed by the stage
 * text, retries, a second controller and the bomb coin table. The bounds of the used rectangle are
 * static on GameLogic, so they belong to the last level started. A retry is played as ClearGame
 * followed by a new start on the same controller, and the checks look for state carried over from
 * the first play.
 */
#include "board/game_area.h"
#include "level/level_fixture.h"
#include "platform/input/gestures.h"
#include "shell/data/db.h"
#include "stage/game_block.h"

namespace lh {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class LevelSetupTest : public LevelTest {
 protected:
  /// The colour of every cell of the used rectangle, column by column.
  std::vector<TBlockColor> Colours() {
    // The bounds are inclusive and must come from a StartLevel that has already run. A cell
    // without a block adds None, so it keeps its place in the list and two lists can be compared
    // cell by cell.
    std::vector<TBlockColor> colours;
    for (int x = GameLogic::BlockXStart; x <= GameLogic::BlockXEnd; ++x) {
      for (int y = GameLogic::BlockYStart; y <= GameLogic::BlockYEnd; ++y) {
        const GameBlock* block = Board().GetBlock(x, y);
        colours.push_back(block ? block->color : TBlockColor::None);
      }
    }
    return colours;
  }

  static constexpr std::string_view kOpenBoard = R"(o o o o o
                                                    o o o o o
                                                    o o o o o
                                                    o o o o o)";
};

TEST_F(LevelSetupTest, TheUsedRectangleIsMeasuredFromTheCellsThatHoldData) {
  // Columns 2 to 10 and rows 1 to 7 hold cells; the rest are holes.
  const std::string hole = "# # # # # # # # # # #\n";
  const std::string row = "# # o o o o o o o o o\n";
  // The hole row comes first and becomes row 0, which pushes the seven data rows to y 1 to 7.
  std::string text = hole;
  for (int y = 1; y <= 7; ++y) {
    text += row;
  }
  config->BLOCKOFFSET = 4;
  StartLevel(text);

  EXPECT_EQ(GameLogic::BlockXStart, 2);
  EXPECT_EQ(GameLogic::BlockXEnd, 10);
  EXPECT_EQ(GameLogic::BlockYStart, 1);
  EXPECT_EQ(GameLogic::BlockYEnd, 7);
  EXPECT_EQ(GameLogic::BlockAreaWidth(), 9);
  EXPECT_EQ(GameLogic::BlockAreaHeight(), 7);
  // Nine columns of 110 with eight gaps of 4 are 1022 wide, so half is 511. The two skipped
  // columns add 220, and the origin is -731. For y the same sum is 794 / 2 + 110, giving -507.
  EXPECT_FLOAT_EQ(GameLogic::gameAreaX, -0.5f * (4 * 8 + 110 * 9) - 110 * 2);
  EXPECT_FLOAT_EQ(GameLogic::gameAreaY, -0.5f * (4 * 6 + 110 * 7) - 110 * 1);
}

TEST_F(LevelSetupTest, TheFillGivesEveryCellAPieceWithoutALineAndRepeatsForTheSameSeed) {
  StartLevel(kOpenBoard, 7);
  const std::vector<TBlockColor> first = Colours();
  for (int x = 0; x < 5; ++x) {
    for (int y = 0; y < 4; ++y) {
      ASSERT_NE(Board().GetBlock(x, y), nullptr) << x << "," << y;
      EXPECT_EQ(Board().GetBlock(x, y)->Element(), GameElements::Block);
      EXPECT_FALSE(Board().IsHaveLine({x, y})) << x << "," << y;
    }
  }
  EXPECT_EQ(logic->m_gameFlow, TGameFlow::EGameState_Playing);
  EXPECT_EQ(Board().LeftSteps(), Board().TotalStep);

  // Clearing first empties the board, so equal colours must come from a second fill with seed 7
  // and not from pieces left standing.
  logic->ClearGame();
  StartLevel(kOpenBoard, 7);
  EXPECT_EQ(Colours(), first);
}

TEST_F(LevelSetupTest, ThePiecesOfTheTextAndTheirLayersAreKept) {
  BoardLegend legend = Legend();
  legend.layers['c'] = GameElements::IceCage;
  StartLevel(ParseStage(R"(r  o  -
                           o  oc2 o)",
                        legend));

  EXPECT_EQ(Board().GetBlock(0, 0)->color, TBlockColor::Red);
  EXPECT_TRUE(Board().GetBlock(0, 0)->fixedColor);
  EXPECT_EQ(Board().GetBlock(2, 0)->Element(), GameElements::LineHorizontal);
  // A cage that the stage gives no content holds a plain piece.
  EXPECT_EQ(Board().GetBlock(1, 1)->Element(), GameElements::Block);
  // The 2 written after the cage letter does not reach the piece inside, which keeps a single hit
  // point.
  EXPECT_EQ(Board().GetBlock(1, 1)->hp, 1);
}

TEST_F(LevelSetupTest, ARetryTearsTheLevelDownAndSetsItUpAgainWithOneSubscriptionAndTheLossesKept) {
  StartLevel(kOpenBoard);
  // These values differ from their defaults so that the checks below can tell what was reset from
  // what was kept.
  logic->FailCount(2);
  logic->m_festivalCoin = 8;
  logic->m_extraSteps = 5;

  logic->SetGameFlow(TGameFlow::EGameState_UnStart);
  logic->ClearGame();
  EXPECT_FALSE(logic->m_bAvailable);
  EXPECT_EQ(Board().GetBlock(0, 0), nullptr);
  EXPECT_TRUE(Gestures::OnSimpleTap().IsEmpty());

  StartLevel(kOpenBoard);
  EXPECT_TRUE(logic->m_bAvailable);
  EXPECT_EQ(logic->FailCount(), 2);
  EXPECT_EQ(DB::GetInt("GameFialCount"), 2);
  EXPECT_EQ(logic->m_festivalCoin, 0);
  EXPECT_EQ(logic->m_extraSteps, 0);
  // One Remove per event has to leave it empty, which shows that the second start did not add a
  // subscription to one left over.
  Gestures::OnSimpleTap().Remove(logic.get(), &GameLogic::OnTap);
  Gestures::OnDoubleTap().Remove(logic.get(), &GameLogic::OnDoubleTap);
  EXPECT_TRUE(Gestures::OnSimpleTap().IsEmpty());
  EXPECT_TRUE(Gestures::OnDoubleTap().IsEmpty());
}

TEST_F(LevelSetupTest, ARetryInTheMiddleOfACascadeStartsAFreshPlay) {
  constexpr std::string_view kBoard = R"(r* g* r* y*
                                         g  r  b  b
                                         y  b  g  r)";
  // The play is cut off after different numbers of frames, so the teardown meets the cascade at
  // different stages.
  for (int frames : {1, 10, 30}) {
    SCOPED_TRACE(frames);
    Begin(kBoard);
    // The red at (1,1) moves up between the reds at (0,0) and (2,0), which makes a line of three.
    const ExchangeReslut swap = Board().CanExchange({1, 0}, {1, 1}, false);
    ASSERT_TRUE(swap.result);
    Board().ProcessExchange(swap);
    RunLevel(kFrame * static_cast<float>(frames));
    // The step is already spent here, so a full count after the retry proves that it was set anew.
    ASSERT_EQ(Board().LeftSteps(), Board().TotalStep - 1);
    logic->SetGameFlow(TGameFlow::EGameState_UnStart);
    logic->ClearGame();
    Begin(kBoard);
    RunLevel(3);
    EXPECT_EQ(logic->m_gameFlow, TGameFlow::EGameState_Playing);
    EXPECT_EQ(Board().LeftSteps(), Board().TotalStep);
    // The swap had put a red here; green shows that the board is the one from the text.
    EXPECT_EQ(Board().GetBlock(1, 0)->color, TBlockColor::Green);
  }
}

TEST_F(LevelSetupTest, UnloadingForgetsTheControllerAndASecondOneIsRefused) {
  EXPECT_EQ(GameLogic::Instance.Get(), logic.get());
  GameLogic second;
  EXPECT_EQ(GameLogic::Instance.Get(), logic.get());
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("重复的GameLogic实例")));

  // The refused one has no board: what a level state would call on it is logged and does nothing.
  second.Init(-1);
  second.PlayStartEffect();
  second.Update();
  second.ClearGame();
  EXPECT_FALSE(second.m_bAvailable);
  // Four calls give three reports: Update on the refused controller returns without logging.
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Init on a refused"), HasSubstr("PlayStartEffect on a refused"),
                                        HasSubstr("ClearGame on a refused")));

  StartLevel(kOpenBoard);
  // The controller object still exists after this, held by the fixture; unloading alone clears
  // Instance.
  logic->UnloadGame();
  EXPECT_FALSE(GameLogic::Instance);
}

class BombCoinTest : public LevelSetupTest {
 protected:
  void Configure() {
    config->bombCoinConfig = {
        {GameElements::Bomb, 2, 30}, {GameElements::LineHorizontal, 1, 10}, {GameElements::Bomb, 5, 99}};
    // The old controller has to go first. A plain assignment would build the new one while
    // Instance still names the old, and it would be refused.
    logic.reset();
    logic = std::make_unique<GameLogic>();
  }
};

TEST_F(BombCoinTest, ASecondEntryForAnElementIsReportedAndTheFirstHolds) {
  DB::SetInt("LowBombCoinUser", 0);
  Configure();
  EXPECT_EQ(logic->bombCoinConfig.At(GameElements::Bomb).coin, 30);
  EXPECT_EQ(logic->bombCoinConfig.At(GameElements::LineHorizontal).coin, 10);
  // An element appears as often as its weight: Bomb twice and LineHorizontal once. The duplicate's
  // 5 adds nothing, or the list would hold eight entries.
  EXPECT_THAT(logic->bombCoinWeight, ElementsAre(GameElements::Bomb, GameElements::Bomb, GameElements::LineHorizontal));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Bomb")));
}

TEST_F(BombCoinTest, APlayerMarkedAtTheFirstRunIsPaidOneCoinAPieceWithTheSameWeights) {
  DB::SetInt("LowBombCoinUser", 1);
  Configure();
  // The same table is used, so its duplicate Bomb is reported here too; the report is taken
  // without a check.
  TakeErrors();
  EXPECT_EQ(logic->bombCoinConfig.At(GameElements::Bomb).coin, 1);
  EXPECT_EQ(logic->bombCoinConfig.At(GameElements::LineHorizontal).coin, 1);
  EXPECT_EQ(logic->bombCoinWeight.size(), 3U);
}

}  // namespace
}  // namespace lh
