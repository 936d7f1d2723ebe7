/*
 * Checks which cells the special pieces hit, after what delay and under which hit type. Each test
 * starts a small board, calls an effect directly and reads the hits waiting in the queue, either
 * as a map of `x` and `.` laid out like the board or cell by cell. Some effects also change the
 * board at once, by laying carpet or turning pieces into lines, and there the tests read the board
 * itself. Tests that run several cases on one fixture call `ClearArea` in between, or hits of one
 * case would show in the next map.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "board/board_fixture.h"
#include "board/eat_test_support.h"
#include "board/grid_eating.h"
#include "stage/game_block.h"

namespace lh {
namespace {

using E = GameElements;
using eat_test::HitMap;
using eat_test::TopOfLayers;
using eat_test::TopOfTile;

// No two neighbours share a colour, so the board holds no line of its own and each hit in a map
// comes from the effect under test.
constexpr const char* kSevenBySeven = R"(r g b y r g b
                                         g b y r g b y
                                         b y r g b y r
                                         y r g b y r g
                                         r g b y r g b
                                         g b y r g b y
                                         b y r g b y r)";

class SpecialEffectsTest : public eat_test::EatBoardTest {
 protected:
  // A hit on the tile hides one on the layers of the same cell. Null means nothing waits there, so
  // callers check before reading a delay.
  const GameArea::GridEatingItem* HitAt(Position cell) const {
    const GameArea::GridEatingItem* onTile = TopOfTile(*board, cell);
    return onTile ? onTile : TopOfLayers(*board, cell);
  }
};

struct BlastCase {
  const char* name;
  Position centre;
  // The reach in cells from the centre. A diamond counts steps across plus steps down, a square
  // the larger of the two: at range 3 from (3, 3) the corner (0, 0) is 6 steps away for a diamond
  // and 3 for a square.
  int eatRange;
  // False leaves the centre without a hit; the other cells are the same either way.
  bool eatSelf;
  bool square;
  const char* hit;
};

// A blast is cut off at the edge of the board: of the 12 cells a diamond of range 2 has around its
// centre, 5 remain at the corner (0, 0).
const BlastCase kBlasts[] = {
    {"Diamond", {3, 3}, 2, false, false, R"(. . . . . . .
                                            . . . x . . .
                                            . . x x x . .
                                            . x x . x x .
                                            . . x x x . .
                                            . . . x . . .
                                            . . . . . . .)"},
    {"DiamondAtACorner", {0, 0}, 2, false, false, R"(. x x . . . .
                                                     x x . . . . .
                                                     x . . . . . .
                                                     . . . . . . .
                                                     . . . . . . .
                                                     . . . . . . .
                                                     . . . . . . .)"},
    {"DoubleBomb", {3, 3}, 3, true, false, R"(. . . x . . .
                                              . . x x x . .
                                              . x x x x x .
                                              x x x x x x x
                                              . x x x x x .
                                              . . x x x . .
                                              . . . x . . .)"},
    {"SuperBomb", {3, 3}, 3, true, true, R"(x x x x x x x
                                            x x x x x x x
                                            x x x x x x x
                                            x x x x x x x
                                            x x x x x x x
                                            x x x x x x x
                                            x x x x x x x)"},
};

class BlastTest : public SpecialEffectsTest, public testing::WithParamInterface<BlastCase> {};

TEST_P(BlastTest, HitsItsShape) {
  const BlastCase& c = GetParam();
  Start(kSevenBySeven);
  board->BombSquare("EatEffect_Bomb", c.centre, c.eatRange, 4, 0, c.eatSelf, HitType::LineBomb, c.square);
  // Compares the whole map, so a hit outside the shape fails the test just as a missing one does.
  EXPECT_EQ(HitMap(*board), Board(c.hit));
}

INSTANTIATE_TEST_SUITE_P(Blasts, BlastTest, testing::ValuesIn(kBlasts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpecialEffectsTest, ABlastHitsAsABombRingByRing) {
  Start(kSevenBySeven);
  board->BombSquare("EatEffect_Bomb", {3, 3}, 2, 4, 0.5f, false, HitType::LineBomb, false);
  const float ring = Timing().BombEffectInterval;
  // The delay grows by one interval with each ring: (3, 2) lies one step from the centre and (1,
  // 3) two, both on top of the starting delay of 0.5.
  for (const auto& [cell, delay] : {std::pair{Position(3, 2), 0.5f + ring}, {Position(1, 3), 0.5f + 2 * ring}}) {
    ASSERT_NE(HitAt(cell), nullptr);
    // The blast was called with `LineBomb`, but its hits are queued as `Bomb`: the argument does
    // not label them.
    EXPECT_EQ(HitAt(cell)->GetHitBy(), HitType::Bomb);
    EXPECT_FLOAT_EQ(HitAt(cell)->EatDelay(), delay);
  }
}

TEST_F(SpecialEffectsTest, ADoubleRainbowOnASpecialPieceHitsNoFurtherCell) {
  Start(kSevenBySeven);
  // Four effects run on one board and share the check at the end, so the map stays empty only if
  // none of them queues a hit. The sweep of a double rainbow reaches the cells by itself.
  board->BombSquare("EatEffect_Bomb", {3, 3}, 2, 4, 0, true, HitType::DoubleRainbow, false);
  board->EatLineHorizontal({3, 3}, 0, HitType::DoubleRainbow);
  board->EatAColor(TBlockColor::Red, {3, 3}, E::None, Position::UnAvailablePos, 0, HitType::DoubleRainbow, false);
  EXPECT_EQ(board->EatDirLine({3, 3}, 0, 0.1f, TDirection::EDir_Up, HitType::DoubleRainbow, false), 0);
  EXPECT_EQ(HitMap(*board), Board(R"(. . . . . . .
                                     . . . . . . .
                                     . . . . . . .
                                     . . . . . . .
                                     . . . . . . .
                                     . . . . . . .
                                     . . . . . . .)"));
}

TEST_F(SpecialEffectsTest, ALinePieceClearsItsRowOrColumnCellByCell) {
  Start(R"(r g b y r
           g b y r g
           b y r g b)");
  // A line does not hit the cell it starts from, so (1, 1) stays free. The start of the column,
  // (3, 1), is marked only because the row passes over it.
  board->EatLineHorizontal({1, 1}, 0.2f, HitType::Match);
  board->EatLineVertical({3, 1}, 0.2f, HitType::Match);
  EXPECT_EQ(HitMap(*board), Board(R"(. . . x .
                                     x . x x x
                                     . . . x .)"));
  // The delay counts cells from the start of each line: (4, 1) is three from (1, 1), while (3, 2)
  // is one from (3, 1).
  const float step = Timing().EatLineEffectInterval;
  EXPECT_EQ(HitAt({2, 1})->GetHitBy(), HitType::LineBomb);
  EXPECT_FLOAT_EQ(HitAt({2, 1})->EatDelay(), 0.2f + step);
  EXPECT_FLOAT_EQ(HitAt({4, 1})->EatDelay(), 0.2f + 3 * step);
  EXPECT_FLOAT_EQ(HitAt({3, 2})->EatDelay(), 0.2f + step);
}

TEST_F(SpecialEffectsTest, AnIncenseThatCanMoveStopsALine) {
  for (const auto& [pinned, walked, hit] : {std::tuple{false, 3, ". x x x . ."}, {true, 0, ". x x x x x"}}) {
    Start("r g b I y r");
    // A movable incense takes the hit and ends the line, which returns the 3 cells walked up to
    // it. A pinned one is hit and passed, and the line returns 0 because nothing stopped it.
    board->GetBlock(3, 0)->SetMoveAble(!pinned);
    EXPECT_EQ(board->EatDirLine({0, 0}, 0, 0.1f, TDirection::EDir_Right, HitType::LineBomb, false), walked);
    EXPECT_EQ(HitMap(*board), Board(hit)) << pinned;
    board->ClearArea();
  }
}

TEST_F(SpecialEffectsTest, ALineSpreadsCarpetFromTheFirstBareCarpetOnward) {
  Start("r g .~ b y");
  // The carpet lies bare at cell 2, where there is no tile. Cell 1 comes before it and gets none;
  // cells 3 and 4 are carpeted during the call, before their hits are worked off.
  board->EatDirLine({0, 0}, 0, 0.1f, TDirection::EDir_Right, HitType::LineBomb, false);
  EXPECT_FALSE(board->HasGridElement(1, 0, E::Carpet));
  EXPECT_TRUE(board->HasGridElement(3, 0, E::Carpet));
  EXPECT_TRUE(board->HasGridElement(4, 0, E::Carpet));
}

TEST_F(SpecialEffectsTest, ACrossHitsItsCellRowAndColumn) {
  Start(R"(r g b y
           g b y r
           b y r g)");
  // Unlike a single line, the cross hits its own cell too, and does so at the starting delay with
  // no interval added.
  board->LineCross1({1, 1}, 0.4f);
  EXPECT_EQ(HitMap(*board), Board(R"(. x . .
                                     x x x x
                                     . x . .)"));
  EXPECT_FLOAT_EQ(HitAt({1, 1})->EatDelay(), 0.4f);
}

TEST_F(SpecialEffectsTest, ALineAndBombClearsThreeRowsOrThreeColumns) {
  const struct {
    // 2 clears the three rows around the piece, 3 the three columns, -1 both, and 4 hits nothing.
    // The centre stays free in each case.
    int dir;
    const char* hit;
  } cases[] = {
      {2, ". . . . .\nx x x x x\nx x . x x\nx x x x x\n. . . . ."},
      {3, ". x x x .\n. x x x .\n. x . x .\n. x x x .\n. x x x ."},
      {-1, ". x x x .\nx x x x x\nx x . x x\nx x x x x\n. x x x ."},
      {4, ". . . . .\n. . . . .\n. . . . .\n. . . . .\n. . . . ."},
  };
  for (const auto& c : cases) {
    Start(R"(r g b y r
             g b y r g
             b y r g b
             y r g b y
             r g b y r)");
    board->EatALLDirLine({2, 2}, true, 0, 0.05f, c.dir);
    EXPECT_EQ(HitMap(*board), Board(c.hit)) << c.dir;
    board->ClearArea();
  }
}

TEST_F(SpecialEffectsTest, ARainbowHitsEveryPieceOfItsColour) {
  Start(R"(r g r y
           g r$ b r
           y b g r)");
  // The cell the rainbow acts from is red here, and it is hit along with the others.
  board->EatAColor(TBlockColor::Red, {3, 2}, E::None, Position::UnAvailablePos, 0.1f, HitType::Match, false);
  // The red piece under a stone may not change colour, and so is left.
  EXPECT_EQ(HitMap(*board), Board(R"(x . x .
                                     . . . x
                                     . . . x)"));
  EXPECT_EQ(HitAt({0, 0})->GetHitBy(), HitType::Rainbow);
  // The delay passed in comes on top of the rainbow's own, so a caller can only make the hits
  // later.
  EXPECT_FLOAT_EQ(HitAt({0, 0})->EatDelay(), Timing().RainbowEatDelayTime + 0.1f);
}

TEST_F(SpecialEffectsTest, ARainbowSwappedWithALineTurnsItsColourIntoLinesOfBothKinds) {
  Start(R"(r g r
           r b g
           g r b)");
  // The red pieces become `-` and `|` in turn as the walk finds them. The kind passed in,
  // `LineVertical`, does not settle which one a piece becomes.
  board->EatAColor(TBlockColor::Red, {2, 2}, E::LineVertical, {1, 2}, 0, HitType::Rainbow, false);
  // Column by column: (0, 0), (0, 1), (1, 2), (2, 0).
  EXPECT_EQ(Dump(), Board(R"(- g |
                             | b g
                             g - b)"));
  // A piece turned into a line loses its colour, so a later search for red no longer finds it.
  EXPECT_EQ(board->GetBlock(0, 0)->color, TBlockColor::None);
}

TEST_F(SpecialEffectsTest, TwoRainbowsSweepEveryCellFromBetweenThem) {
  Start(R"(r g b
           g # y
           b y r)");
  // No colour is given, as the sweep takes cells of any colour. The two rainbows at (0, 0) and (2,
  // 0) are hit as well; only the hole in the middle is left out.
  board->EatAColor(TBlockColor::None, {0, 0}, E::None, {2, 0}, 0, HitType::Rainbow, false);
  EXPECT_EQ(HitMap(*board), Board(R"(x x x
                                     x . x
                                     x x x)"));
  const float base = Timing().DoubleRainbowEatDelay;
  const float interval = Timing().DoubleRainbowEatInterval;
  // The sweep starts halfway between the two, at (1, 0), with the base delay alone. Cell (0, 0) is
  // one step away and waits one interval more.
  EXPECT_FLOAT_EQ(HitAt({1, 0})->EatDelay(), base);
  EXPECT_FLOAT_EQ(HitAt({0, 0})->EatDelay(), base + interval);
  // Called as `Rainbow`, but queued as `DoubleRainbow`, the type that keeps a special piece it
  // reaches from hitting further cells.
  EXPECT_EQ(HitAt({1, 2})->GetHitBy(), HitType::DoubleRainbow);
}

}  // namespace
}  // namespace lh
