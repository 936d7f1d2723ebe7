/*
 * Plays the boosters on one small fixed board and checks what they accept, change and leave alone.
 * A test calls the controller directly, lets level time run with RunLevel so that the effects play
 * out, then reads the board back through Dump, GetBlock or LeftSteps. The last tests cover how
 * cells are chosen for items, by filter and by seeded draw.
 */
#include "board/game_area.h"
#include "level/level_input_fixture.h"
#include "stage/game_block.h"

namespace lh {
namespace {

// A hole at the right of the middle row, and an empty cell at the top left that nothing falls into.
constexpr std::string_view kBoard = R"(. g r r
                                       g r g #
                                       b b y b)";

// Cells are written as x, y from the top left, so {3, 1} is the hole and {0, 0} the empty cell.
class BoosterTest : public LevelInputTest {
 protected:
  void SetUp() override { Play(kBoard); }
};

TEST_F(BoosterTest, TheHammersTakeAnyCellOfTheBoardButNoHoleAndSpendNoStep) {
  EXPECT_FALSE(logic->HammerEat({3, 1}));
  EXPECT_FALSE(logic->CrossHammerEat({3, 1}));
  EXPECT_TRUE(logic->HammerEat({0, 0}));
  EXPECT_TRUE(logic->HammerEat({2, 2}));
  RunLevel(2);
  EXPECT_EQ(Board().LeftSteps(), 20);
  EXPECT_TRUE(logic->CrossHammerEat({1, 1}));
  RunLevel(2);
  EXPECT_EQ(Board().LeftSteps(), 20);
}

TEST_F(BoosterTest, TheHammerLeavesAFruitOnItsWayAlone) {
  GameBlock& fruit = Put({1, 0}, 'r');
  fruit.SetElement(GameElements::Fruit, false);
  fruit.SetMoveAble(true);
  EXPECT_FALSE(logic->HammerEat({1, 0}));
  // Only the flag changes between the two hits, so it alone decides the refusal.
  fruit.SetMoveAble(false);
  EXPECT_TRUE(logic->HammerEat({1, 0}));
}

TEST_F(BoosterTest, TheSwapBoosterTradesTwoPiecesWithoutAMatchOrAStep) {
  // The bottom row goes from b b y b to b y b b, which lines up no three.
  ASSERT_TRUE(logic->ExchangeItemUse({1, 2}, {2, 2}));
  RunLevel(2);
  EXPECT_EQ(Dump(), BoardTest::Board(R"(. g r r
                             g r g #
                             b y b b)"));
  EXPECT_EQ(Board().LeftSteps(), 20);
}

TEST_F(BoosterTest, ALineThatTheSwapBoosterMakesIsCleared) {
  // Row 0 becomes . r r r and row 1 becomes g g g #, so both pieces complete a line.
  ASSERT_TRUE(logic->ExchangeItemUse({1, 0}, {1, 1}));
  RunLevel(2);
  // The cleared corner may be empty or hold another piece by now; null must be ruled out before
  // the colour is read.
  const GameBlock* corner = Board().GetBlock(3, 0);
  EXPECT_TRUE(!corner || corner->color != TBlockColor::Red);
}

// Input stays open during a cascade: the second piece may be gone by the time the booster is applied.
TEST_F(BoosterTest, TheSwapBoosterRefusesAnEmptyCellAndChangesNothing) {
  const std::string before = Dump();
  EXPECT_FALSE(logic->ExchangeItemUse({0, 0}, {1, 0}));
  EXPECT_FALSE(logic->ExchangeItemUse({1, 0}, {0, 0}));
  RunLevel(1);
  EXPECT_EQ(Dump(), before);
}

TEST_F(BoosterTest, TheSwapBoosterMarksOnlyNeighboursItCanTradeWith) {
  // The slots run up, right, down, left.
  logic->ShowSwitchItemEffect({1, 0});
  EXPECT_EQ(logic->m_switchSelectPos[0], Position::UnAvailablePos);  // off the board
  EXPECT_EQ(logic->m_switchSelectPos[1], Position(2, 0));
  EXPECT_EQ(logic->m_switchSelectPos[2], Position(1, 1));
  EXPECT_EQ(logic->m_switchSelectPos[3], Position::UnAvailablePos);  // empty
  logic->HideSwitchItemEffect();
  for (Position cell : logic->m_switchSelectPos) {
    EXPECT_EQ(cell, Position::UnAvailablePos);
  }
}

TEST_F(BoosterTest, ItemsLandOnPlainPiecesOutsideTheLastSwapAndWithoutMarks) {
  Board().GetBlock(2, 0)->hasFestival = true;
  Board().GetBlock(3, 0)->hasSnow = true;
  logic->m_selectedPos = {Position(0, 1), Position(0, 2)};
  const std::vector<Position> cells = logic->GetItemCanUsePos();
  // Columns are scanned left to right, each from the top, and the comparison depends on that
  // order.
  EXPECT_EQ(cells, (std::vector<Position>{{1, 0}, {1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 2}}));
}

TEST_F(BoosterTest, ARandomPlainPieceComesFromTheLevelsStream) {
  // Taken before the draw, since restoring it must replay the same pick.
  const int32_t seed = Board().m_gameRandom.GetSeed();
  const Position first = logic->FindRandomPos(TBlockColor::None, {});
  Board().m_gameRandom.SetSeed(seed);
  EXPECT_EQ(logic->FindRandomPos(TBlockColor::None, {}), first);
  // Every cell but one excluded, or of the excluded colour: that one is left.
  const Position yellow =
      logic->FindRandomPos(TBlockColor::None, {{1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {3, 2}});
  EXPECT_EQ(yellow, Position(2, 2));
  // The first argument is a colour to skip: with yellow barred too, no cell remains.
  EXPECT_EQ(logic->FindRandomPos(TBlockColor::Yellow,
                                 {{1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {3, 2}}),
            Position::UnAvailablePos);
}

}  // namespace
}  // namespace lh
