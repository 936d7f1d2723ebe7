#include "board/game_area.h"
#include "level/level_input_fixture.h"
#include "stage/game_block.h"

namespace lh {
namespace {

using enum TGameFlow;

// Swapping the green at (1,0) down with the red below lines up four reds in the top row. Blue (0,2) and green (0,1)
// make no line either way.
constexpr std::string_view kBoard = R"(r g r r
                                       g r g g
                                       b b y b)";

class TouchInputTest : public LevelInputTest {
 protected:
  void SetUp() override { Play(kBoard); }

  int Steps() { return Board().LeftSteps(); }
};

TEST_F(TouchInputTest, ADragIntoANeighbourSwapsAndSpendsAStep) {
  Drag({1, 1}, {1, 0});
  RunMove();
  EXPECT_EQ(Steps(), 19);
  // The four reds went and left a line piece where the moved piece landed; the rest fell in from above.
  EXPECT_NE(Dump(), BoardTest::Board(kBoard));
}

TEST_F(TouchInputTest, ARefusedSwapPlaysBackAndCostsNothing) {
  const std::string before = Dump();
  Drag({0, 2}, {0, 1});
  RunMove();
  EXPECT_EQ(Steps(), 20);
  EXPECT_EQ(Dump(), before);
  EXPECT_FALSE(logic->m_changeBack);
  for (Position cell : {Position(0, 2), Position(0, 1)}) {
    const GameBlock* piece = Board().GetBlock(cell.x, cell.y);
    EXPECT_EQ(piece->x_move, 0);
    EXPECT_EQ(piece->y_move, 0);
  }
}

TEST_F(TouchInputTest, TappingACellAndThenItsNeighbourSwapsThem) {
  TapCell({2, 2});
  EXPECT_EQ(logic->m_clickMoveSelectPos, Position(2, 2));
  // A cell that is no neighbour takes the selection over.
  TapCell({1, 0});
  EXPECT_EQ(logic->m_clickMoveSelectPos, Position(1, 0));
  TapCell({1, 1});
  EXPECT_EQ(logic->m_clickMoveSelectPos, Position::UnAvailablePos);
  RunMove();
  EXPECT_EQ(Steps(), 19);
}

TEST_F(TouchInputTest, ATouchOffTheBoardOrFromAnotherFingerDoesNothing) {
  EXPECT_EQ(logic->GetBlockByTouch(At({0, 0}) - Vec2(1000, 0)), Position(-1, -1));
  Input::Press(At({1, 1}), 1);
  Feed();
  Input::Move(At({1, 0}), 1);
  Feed();
  Input::Release(At({1, 0}), 1);
  Feed();
  RunMove();
  EXPECT_EQ(Steps(), 20);
}

TEST_F(TouchInputTest, AFingerLiftedDuringTheStartWaitStartsTheLevel) {
  logic->PlayStartEffect();
  logic->startEffectDuration = 100;
  RunLevel(kFrame);
  ASSERT_EQ(logic->m_bReadyToStart, 1);
  TapCell({3, 2});
  EXPECT_EQ(logic->m_bReadyToStart, 2);
  EXPECT_EQ(logic->m_clickMoveSelectPos, Position::UnAvailablePos);
}

TEST_F(TouchInputTest, ARetryDuringASwapStartsWithoutIt) {
  Drag({1, 1}, {1, 0});
  RunLevel(0.1f);
  ASSERT_EQ(logic->timerMoveBlock.GetState(), TimerEnum::ERunning);
  logic->ClearGame();
  Play(kBoard);
  RunMove();
  EXPECT_EQ(Steps(), 20);
}

class DoubleTapTest : public LevelInputTest {};

TEST_F(DoubleTapTest, SetsOffASpecialPieceForAStepAndLeavesAPlainOneAlone) {
  Play(R"(r g r r
          g r - g
          b b y b)");
  TapCell({0, 0});
  TapCell({0, 0});
  RunMove();
  EXPECT_EQ(Board().LeftSteps(), 20);

  TapCell({2, 1});
  TapCell({2, 1});
  RunMove();
  EXPECT_EQ(Board().LeftSteps(), 19);
  const GameBlock* piece = Board().GetBlock(2, 1);
  EXPECT_TRUE(!piece || piece->Element() != GameElements::LineHorizontal);
}

class SwapLegTest : public LevelInputTest {};

// Swaps go on during a cascade: both pieces may be gone when a return leg ends, and the next swap must play forwards.
TEST_F(SwapLegTest, AReturnLegBetweenTwoEmptyCellsEndsAsAReturnLeg) {
  Play(R"(. . r r
          g r g g
          b b y b)");
  logic->m_selectedPos = {Position(0, 0), Position(1, 0)};
  logic->m_changeBack = true;
  logic->m_exchangeMoveTime = 0.2f;
  logic->timerMoveBlock.Play();
  RunLevel(0.3f);
  EXPECT_FALSE(logic->m_changeBack);
  EXPECT_EQ(logic->timerMoveBlock.GetState(), TimerEnum::EStop);
}

}  // namespace
}  // namespace lh
