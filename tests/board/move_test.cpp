/*
 * Plays single moves on small boards written as text and checks what each leaves behind: queued
 * hits, spent steps, fallen tiles and flags for the end of the step. Tests that swap lay a board
 * with Start, go through Swap, and then read the hit queues at once or call Settle first so that
 * pieces clear and fall. Tables of cases cover the most common colour, pairs of special pieces and
 * the partners of a rainbow. Positions are (column, row), with row 0 at the top.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "board/board_fixture.h"
#include "board/exchange_result.h"
#include "board/queued_hits.h"
#include "shell/boot/lumenhalle_app.h"
#include "stage/config/match_config.h"
#include "stage/game_block.h"

namespace lh {
namespace {

using E = GameElements;
using queued_hits::CellsHitBy;
using queued_hits::Top;
using queued_hits::TypeAt;

class MoveTest : public BoardTest {
 protected:
  // The match settings and the running statistics are static, so both are renewed for each test;
  // otherwise counts from one test would carry over into the next.
  MoveTest() {
    LumenhalleApp::MatchConfig = std::make_shared<MatchConfig>();
    GameLogic::Standard = StageStandard();
  }
  ~MoveTest() override { LumenhalleApp::MatchConfig.reset(); }

  /// Tests the swap as the level controller does, and carries it out when it is accepted.
  ExchangeReslut Swap(Position p1, Position p2) {
    const ExchangeReslut record = board->CanExchange(p1, p2, false);
    // A refused record is passed on as well, so ProcessExchange has to leave the board alone when
    // the result is false; ARefusedSwapChangesNothing depends on this.
    board->ProcessExchange(record);
    return record;
  }

  // Walks column by column, so cells come out ordered by x and then by y. A vector compared with
  // the result must follow the same order.
  std::vector<Position> CellsWithAnyHit() const {
    std::vector<Position> cells;
    for (int x = GameLogic::BlockXStart; x <= GameLogic::BlockXEnd; ++x) {
      for (int y = GameLogic::BlockYStart; y <= GameLogic::BlockYEnd; ++y) {
        if (Top(*board, {x, y})) {
          cells.emplace_back(x, y);
        }
      }
    }
    return cells;
  }
};

// The swap turns row 0 into g g g b and row 1 into r r r y, so three cells in each row are queued
// for a match.
TEST_F(MoveTest, APlainSwapMatchesOnBothSidesAndUsesAStep) {
  Start(R"(g r g b
           r g r y)");
  EXPECT_TRUE(Swap({1, 0}, {1, 1}).result);
  EXPECT_TRUE(board->m_stepChange);
  EXPECT_EQ(board->LeftSteps(), board->TotalStep - 1);
  const std::vector<Position> matched{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}};
  EXPECT_EQ(CellsHitBy(*board, HitType::Match), matched);
}

// New pieces are born in the top row; these follow the pieces that were there.
std::vector<const GameBlock*> Row(const GameArea& board, int y, int columns) {
  // Pointers are collected instead of colours, so a comparison proves that the very same tiles
  // moved and not others that look alike.
  std::vector<const GameBlock*> row;
  for (int x = 0; x < columns; ++x) {
    row.push_back(board.GetBlock(x, y));
  }
  return row;
}

TEST_F(MoveTest, ASwapThatMatchesTwoRowsClearsThemAndThePiecesAboveFall) {
  Start(R"(y p y
           g r g
           r g r)");
  const std::vector<const GameBlock*> top = Row(*board, 0, 3);
  Swap({1, 1}, {1, 2});
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Row(*board, 2, 3), top);
}

// The swap brings r to (1, 1), where it matches nothing, so the line alone clears row 1. The row
// above then drops by one, and the row below must keep its tiles.
TEST_F(MoveTest, ALinePieceSwappedIntoAPlainPieceClearsItsRow) {
  Start(R"(y p y p
           g - r b
           b g p g)");
  const std::vector<const GameBlock*> top = Row(*board, 0, 4);
  const std::vector<const GameBlock*> bottom = Row(*board, 2, 4);
  Swap({1, 1}, {2, 1});
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Row(*board, 1, 4), top);
  EXPECT_EQ(Row(*board, 2, 4), bottom);
}

// Exchanged, the rows would read g y b y and b r g r, with no three in a line, so the swap is
// refused.
TEST_F(MoveTest, ARefusedSwapChangesNothing) {
  Start("g r b y\nb y g r");
  const GameBlock* red = board->GetBlock(1, 0);
  EXPECT_FALSE(Swap({1, 0}, {1, 1}).result);
  EXPECT_EQ(board->GetBlock(1, 0), red);
  EXPECT_EQ(board->LeftSteps(), board->TotalStep);
  EXPECT_TRUE(CellsWithAnyHit().empty());
}

TEST_F(MoveTest, ALinePieceFiresWhereItWasSwappedToAndThePlainPieceIsTested) {
  Start(R"(- r g
           g b y)");
  Swap({0, 0}, {1, 0});
  EXPECT_EQ(board->GetBlock(1, 0)->element, E::LineHorizontal);
  const GameArea::GridEatingItem* fired = Top(*board, {1, 0});
  ASSERT_NE(fired, nullptr);
  EXPECT_EQ(fired->GetHitBy(), HitType::LineBomb);
  EXPECT_EQ(fired->EatDelay(), 0);
  EXPECT_EQ(Top(*board, {0, 0}), nullptr) << "the red piece makes no match where it landed";
}

TEST_F(MoveTest, ABombSwipedIntoAnEmptyCellFiresThere) {
  Start("B . g");
  Swap({0, 0}, {1, 0});
  EXPECT_EQ(board->GetBlock(0, 0), nullptr);
  EXPECT_EQ(TypeAt(*board, {1, 0}), HitType::Bomb);
  EXPECT_EQ(board->LeftSteps(), board->TotalStep - 1);
}

TEST_F(MoveTest, ASwapFromCarpetSpreadsItWithTheFiredPiece) {
  BoardLegend legend = BoardLegend::Default();
  legend.layers['~'] = E::Carpet;
  Start("-~ r g", legend);
  Swap({0, 0}, {1, 0});
  EXPECT_TRUE(board->HasGridElement(1, 0, E::Carpet));
}

// The value tells three outcomes apart: 8 if the old count were kept, 0 if the reset came after
// the counting, and 1 when the reset comes first.
TEST_F(MoveTest, TheFirstMoveStartsTheStatisticsBeforeItCountsItsRainbow) {
  Start(R"(R g b g
           b y g y)");
  GameLogic::Standard.RainbowToSpecialCount = 7;  // left over from the last level
  Swap({0, 0}, {1, 0});
  EXPECT_EQ(GameLogic::Standard.RainbowToSpecialCount, 1);
}

TEST_F(MoveTest, AMoveNotesWhatTheEndOfTheStepMustGrow) {
  BoardLegend legend = BoardLegend::Default();
  legend.layers['^'] = E::Cream;
  Start(R"(g r g b
           r g r y
           b^ y b y)",
        legend);
  Swap({1, 0}, {1, 1});
  EXPECT_TRUE(board->needGrowCream);
  EXPECT_FALSE(board->hasChess);
  EXPECT_FALSE(board->needPudding);
}

struct ColourCase {
  const char* name;
  const char* text;
  TBlockColor expected;
};

// Green is 2 and blue 6; pieces that are special or super are not counted.
const ColourCase kColours[] = {
    {"TieGoesToTheLowerColour", "b g b g r", TBlockColor::Green},
    {"MostCommon", "b b b g g", TBlockColor::Blue},
    {"SuperIsNoColour", "s s s g B", TBlockColor::Green},
    {"NoPlainPieceGivesPurple", "B R - . .", TBlockColor::Purple},
};

class MostCommonColourTest : public MoveTest, public testing::WithParamInterface<ColourCase> {};

TEST_P(MostCommonColourTest, IsWhatARainbowTakes) {
  Start(GetParam().text);
  EXPECT_EQ(board->GetMaxColor(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Boards, MostCommonColourTest, testing::ValuesIn(kColours),
                         [](const auto& info) { return std::string(info.param.name); });

// With both greens in motion, blue and red have one piece each and the tie goes to red. Green
// would win with two if it were counted.
TEST_F(MoveTest, APieceOnTheMoveIsNotCountedForTheMostCommonColour) {
  Start("b g g r");
  board->GetBlock(1, 0)->m_state = BlockState::Moving;
  board->GetBlock(2, 0)->m_state = BlockState::Moving;
  EXPECT_EQ(board->GetMaxColor(), TBlockColor::Red);
}

// The three reds already form a row, but they are held: listed in changeAgileUsingPosList and
// barred from matching by colour.
TEST_F(MoveTest, HeldCellsAreReleasedOnlyWhenTheLastHoldingAnimationEnds) {
  Start(R"(r r r g
           g b g b)");
  board->m_randomColunms = {0, 1, 2, 3};
  for (int x = 0; x < 3; ++x) {
    board->changeAgileUsingPosList.Add({x, 0});
    board->GetBlock(x, 0)->SetColorAble(false);
  }
  // While two animations are still counted, the call must neither empty the list nor queue a
  // match; the same call does both at zero.
  board->m_magicAgileCount = 2;
  board->ResetchangeAgileUsingPos();
  EXPECT_EQ(board->changeAgileUsingPosList.size(), 3u);
  EXPECT_TRUE(CellsWithAnyHit().empty());

  board->m_magicAgileCount = 0;
  board->ResetchangeAgileUsingPos();
  EXPECT_TRUE(board->changeAgileUsingPosList.empty());
  EXPECT_EQ(CellsHitBy(*board, HitType::Match).size(), 3u) << "the released row is matched at once";
}

TEST_F(MoveTest, ASpecialPieceFiredByATapLetsChessMove) {
  Start("r g");
  board->OnExchangeSuccess();
  EXPECT_FALSE(board->needCheckChess);
  board->hasChess = true;
  board->OnExchangeSuccess();
  EXPECT_TRUE(board->needCheckChess);
}

TEST_F(MoveTest, ASpecialElementIsOnlyReportedForAPieceAtRest) {
  Start("B r . -");
  board->GetBlock(3, 0)->m_state = BlockState::Moving;
  EXPECT_EQ(board->GetSpecialElement({0, 0}), E::Bomb);
  EXPECT_EQ(board->GetSpecialElement({1, 0}), E::None);
  EXPECT_EQ(board->GetSpecialElement({2, 0}), E::None);
  EXPECT_EQ(board->GetSpecialElement({3, 0}), E::None);
  EXPECT_EQ(board->GetSpecialElement({20, 0}), E::None);
}

// Two special pieces swapped on the middle of a 7 by 7 board without matches: the piece moved from (3, 2) down to
// the centre (3, 3).
constexpr Position kMoved{3, 2};
constexpr Position kCentre{3, 3};

// Colours step by one along a row and by two down a column, modulo four, so no two neighbours are
// equal and plain pieces add no matches. Row 0 reads g b y p g b y, and row 1 y p g b y p g.
std::string QuietBoard() {
  const char colours[] = {'g', 'b', 'y', 'p'};
  std::string text;
  for (int y = 0; y < 7; ++y) {
    for (int x = 0; x < 7; ++x) {
      text += colours[(x + 2 * y) % 4];
      text += x < 6 ? ' ' : '\n';
    }
  }
  return text;
}

// Counts steps along rows and columns: (1, 2) is 2 + 1 = 3 from the centre, within reach of two
// bombs, while (1, 1) is 4 away.
int Distance(Position cell) {
  return std::abs(cell.x - kCentre.x) + std::abs(cell.y - kCentre.y);
}

struct PairCase {
  const char* name;
  char moved;
  char target;
  /// The cells that the pair hits; empty to count them instead.
  std::function<bool(Position)> hits;
  /// With no shape: how many cells it hits.
  size_t count;
};

const PairCase kPairs[] = {
    {"TwoHorizontalLines", '-', '-', [](Position c) { return c.x == 3 || c.y == 3; }, 0},
    {"TwoVerticalLines", '|', '|', [](Position c) { return c.x == 3 || c.y == 3; }, 0},
    {"CrossedLines", '-', '|', [](Position c) { return c.x == 3 || c.y == 3; }, 0},
    {"BombAndLine", 'B', '-', [](Position c) { return std::abs(c.x - 3) <= 1 || std::abs(c.y - 3) <= 1; }, 0},
    {"LineAndBomb", '|', 'B', [](Position c) { return std::abs(c.x - 3) <= 1 || std::abs(c.y - 3) <= 1; }, 0},
    {"TwoBombs", 'B', 'B', [](Position c) { return Distance(c) <= 3; }, 0},
    // A flying bomb blasts the cross around the centre and flies once; with another, a square and three times.
    {"FlyingBombAndBomb", 'F', 'B', nullptr, 5 + 1},
    {"FlyingBombAndLine", '-', 'F', nullptr, 5 + 1},
    {"FlyingBombAndVerticalLine", 'F', '|', nullptr, 5 + 1},
    {"TwoFlyingBombs", 'F', 'F', nullptr, 9 + 3},
    {"TwoRainbows", 'R', 'R', [](Position) { return true; }, 0},
};

class PairTest : public MoveTest, public testing::WithParamInterface<PairCase> {};

TEST_P(PairTest, HitsItsShapeAroundTheCentre) {
  const PairCase& pair = GetParam();
  Start(QuietBoard());
  AddController();
  Put(kMoved, pair.moved);
  Put(kCentre, pair.target);
  ASSERT_TRUE(Swap(kMoved, kCentre).result);
  EXPECT_EQ(board->LeftSteps(), board->TotalStep - 1);
  const std::vector<Position> hit = CellsWithAnyHit();
  // A nullptr in the table makes an empty std::function, which tests as false and would throw if
  // called, so these cases return here.
  if (!pair.hits) {
    EXPECT_EQ(hit.size(), pair.count);
    return;
  }
  std::vector<Position> expected;
  for (int x = 0; x < 7; ++x) {
    for (int y = 0; y < 7; ++y) {
      if (pair.hits({x, y})) {
        expected.emplace_back(x, y);
      }
    }
  }
  EXPECT_EQ(hit, expected);
}

INSTANTIATE_TEST_SUITE_P(Pairs, PairTest, testing::ValuesIn(kPairs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoveTest, TwoRainbowsSweepTheBoardAfterTheirDelay) {
  Start(QuietBoard());
  AddController();
  Put(kMoved, 'R');
  Put(kCentre, 'R');
  Swap(kMoved, kCentre);
  EXPECT_EQ(TypeAt(*board, {0, 0}), HitType::DoubleRainbow);
  const GameArea::GridEatingItem* moved = board->GetGridEating(kMoved.x, kMoved.y).blockEatings.Peek();
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->GetHitBy(), HitType::DoubleRainbow);
  // The constructor installed a default MatchConfig, so a fresh one gives the same delay.
  EXPECT_FLOAT_EQ(moved->EatDelay(), MatchConfig().RainbowEatDelayTime);
}

TEST_F(MoveTest, ARainbowWithAPlainPieceEatsEveryPieceOfItsColour) {
  Start(R"(R r g b
           g b r g
           r g b r)");
  AddController();
  Swap({0, 0}, {1, 0});
  const std::vector<Position> red{{0, 0}, {0, 2}, {1, 0}, {2, 1}, {3, 2}};
  EXPECT_EQ(CellsHitBy(*board, HitType::Rainbow), red);
  EXPECT_EQ(board->LeftSteps(), board->TotalStep - 1);
}

struct RainbowPartnerCase {
  const char* name;
  char partner;
  /// What the green pieces become, column by column: the two swapped cells among them.
  std::vector<E> greens;
};

// A line partner gives lines that alternate in direction, starting with a horizontal one,
// whichever way the partner itself points. Bombs and flying bombs are repeated unchanged.
const RainbowPartnerCase kRainbowPartners[] = {
    {"HorizontalLine",
     '-',
     {E::LineHorizontal, E::LineVertical, E::LineHorizontal, E::LineVertical, E::LineHorizontal}},
    {"VerticalLine", '|', {E::LineHorizontal, E::LineVertical, E::LineHorizontal, E::LineVertical, E::LineHorizontal}},
    {"Bomb", 'B', {E::Bomb, E::Bomb, E::Bomb, E::Bomb, E::Bomb}},
    {"FlyingBomb", 'F', {E::FlyBomb, E::FlyBomb, E::FlyBomb, E::FlyBomb, E::FlyBomb}},
};

class RainbowPartnerTest : public MoveTest, public testing::WithParamInterface<RainbowPartnerCase> {};

TEST_P(RainbowPartnerTest, TurnsTheMostCommonColourIntoThePartner) {
  // Green and blue are the most common, three each; green is the lower colour. The partner, swapped to (0, 0), and
  // the rainbow, now at (1, 0), take it.
  Start(R"(R - g b
           g b y p
           b g p y)");
  AddController();
  Put({1, 0}, GetParam().partner);
  Swap({0, 0}, {1, 0});
  std::vector<E> greens;
  for (const Position cell : {Position(0, 0), Position(0, 1), Position(1, 0), Position(1, 2), Position(2, 0)}) {
    greens.push_back(board->GetBlock(cell.x, cell.y)->element);
  }
  EXPECT_EQ(greens, GetParam().greens);
  // Blue ties with green at three pieces, so finding it still plain shows that the tie went to
  // green and that one colour is taken.
  for (const Position blue : {Position(0, 2), Position(1, 1), Position(3, 0)}) {
    EXPECT_EQ(board->GetBlock(blue.x, blue.y)->element, E::Block) << blue.ToString();
  }
}

INSTANTIATE_TEST_SUITE_P(Partners, RainbowPartnerTest, testing::ValuesIn(kRainbowPartners),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lh
