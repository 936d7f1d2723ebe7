/*
 * Draws small boards as text and asks `CanExchange` whether two cells may swap, where the match
 * forms, what piece it would create and which cells a hint shows. Each test calls `Start` first,
 * then adds ropes or changes the drop state on the running board, and only then asks. Positions
 * are (column, row) with row 0 on top. Later tests cover rope edges, cells that refuse to be
 * picked up, and the bare exchange that follows a decision.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "board/board_fixture.h"
#include "board/exchange_result.h"
#include "shell/boot/lumenhalle_app.h"
#include "stage/config/match_config.h"
#include "stage/game_block.h"

namespace lh {
namespace {

using E = GameElements;
using SwapAction = ExchangeReslut::ExchangeAction;

class SwapTest : public BoardTest {
 protected:
  // The config is a static that outlives a test, so each test installs a fresh one and the
  // destructor clears it before the base fixture is torn down.
  SwapTest() { LumenhalleApp::MatchConfig = std::make_shared<MatchConfig>(); }
  ~SwapTest() override { LumenhalleApp::MatchConfig.reset(); }

  static BoardLegend Legend() {
    BoardLegend legend = BoardLegend::Default();
    legend.tiles['H'] = {E::Hat};
    legend.tiles['I'] = {E::IceCage, TBlockColor::Red};
    return legend;
  }

  // A rope is stored under one cell and holds the strength of that cell's right and bottom edges.
  // The left and top edges belong to the neighbours, so every edge has a single owner.
  void AddRope(Position cell, int rightHP, int downHP) { board->Ropes.Set(cell.ToInt(), {cell, rightHP, downHP}); }
};

struct SwapCase {
  const char* name;
  const char* text;
  Position p1;
  Position p2;
  bool accepted;
  // Also tells where the match forms: P2_To_P1 means at p2, P1_To_P2 at p1. In "g g r g" over "r r
  // g b", swapping column 2 gives four g in row 0 and three r in row 1, so the larger one at p1
  // wins. Refused swaps carry P1_To_P2 as well, so read `accepted` first.
  SwapAction action;
  // What the match would leave behind: Block for a plain three, LineVertical for the four in a row
  // above, None when no colour match decides the swap.
  E gen;
};

// p1 is the piece the player moves, p2 the cell it moves to.
const SwapCase kSwaps[] = {
    {"EqualMatchesOnBothSidesFormAtP2", "g r g b\nr g r y", {1, 0}, {1, 1}, true, SwapAction::P2_To_P1, E::Block},
    {"TheLargerMatchWins", "g g r g\nr r g b", {2, 0}, {2, 1}, true, SwapAction::P1_To_P2, E::LineVertical},
    {"NoMatchIsRefused", "g r b y\nb y g r", {1, 0}, {1, 1}, false, SwapAction::P1_To_P2, E::None},
    {"RainbowWithAPlainPiece", "R g\nb y", {0, 0}, {1, 0}, true, SwapAction::P1_To_P2, E::None},
    {"RainbowBesideAnEmptyCellWantsATap", "R .", {0, 0}, {1, 0}, true, SwapAction::P1_Click, E::None},
    {"EmptyCellBesideARainbow", ". R", {0, 0}, {1, 0}, true, SwapAction::P2_Click, E::None},
    {"RainbowBesideAHat", "R H", {0, 0}, {1, 0}, true, SwapAction::P1_Click, E::None},
    {"RainbowBesideAnIceCage", "I R", {0, 0}, {1, 0}, true, SwapAction::P2_Click, E::None},
    {"RainbowBesideAnXBomb", "R X", {0, 0}, {1, 0}, true, SwapAction::P1_Click, E::None},
    {"TwoSpecialPieces", "B |", {0, 0}, {1, 0}, true, SwapAction::P1_To_P2, E::None},
    {"LinePieceIntoAnEmptyCell", "- .", {0, 0}, {1, 0}, true, SwapAction::P1_To_P2, E::None},
    {"PlainPieceIntoAnEmptyCellThatMatches", "r . r r", {0, 0}, {1, 0}, true, SwapAction::P2_To_P1, E::Block},
    {"PlainPieceIntoAnEmptyCellAlone", "r . g r", {0, 0}, {1, 0}, false, SwapAction::P1_To_P2, E::None},
    {"PlainPieceIntoAHole", "r # r r", {0, 0}, {1, 0}, false, SwapAction::P1_To_P2, E::None},
    {"HatWithAPlainPiece", "H r\nr g", {0, 0}, {1, 0}, false, SwapAction::P1_To_P2, E::None},
    {"HatWithABomb", "H B", {0, 0}, {1, 0}, true, SwapAction::P1_To_P2, E::None},
    {"IceCageWithAPlainPiece", "g I g\nb g b", {1, 0}, {1, 1}, false, SwapAction::P1_To_P2, E::None},
    {"IceCageWithALinePiece", "I -", {0, 0}, {1, 0}, true, SwapAction::P1_To_P2, E::None},
};

// Takes the parameter from WithParamInterface rather than TestWithParam, because the fixture
// already brings in testing::Test and a second copy of that base would be ambiguous.
class SwapRuleTest : public SwapTest, public testing::WithParamInterface<SwapCase> {};

TEST_P(SwapRuleTest, DecidesTheSwap) {
  const SwapCase& swap = GetParam();
  Start(swap.text, Legend());
  const ExchangeReslut record = board->CanExchange(swap.p1, swap.p2, false);
  EXPECT_EQ(record.result, swap.accepted);
  EXPECT_EQ(record.action, swap.action);
  EXPECT_EQ(record.gen, swap.gen);
  EXPECT_EQ(record.p1, swap.p1);
  EXPECT_EQ(record.p2, swap.p2);
  // The last argument was false, so even an accepted swap must come back without a hint list.
  EXPECT_FALSE(record.helplist.has_value());
}

// The case name becomes part of the test name, so it has to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Swaps, SwapRuleTest, testing::ValuesIn(kSwaps),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SwapTest, TheTestChangesNothing) {
  Start("g r g b\nr g r y");
  const GameBlock* first = board->GetBlock(1, 0);
  board->CanExchange({1, 0}, {1, 1}, true);
  EXPECT_EQ(board->GetBlock(1, 0), first);
  // A full free list shows that the search gave back whatever it borrowed from the pool; a leak
  // here would drain it over many hint searches.
  EXPECT_EQ(board->m_pools->eatingItems.Free().size(), static_cast<size_t>(GameArea::kPoolEatingItems));
}

TEST_F(SwapTest, AHintShowsTheMoverAndTheRestOfItsMatch) {
  Start(R"(g r g b
           r g r y)");
  // After the swap row 1 reads r r r. The list starts with the mover's present cell (1, 0), then
  // the pieces already in place to the right and left of p2.
  const ExchangeReslut plain = board->CanExchange({1, 0}, {1, 1}, true);
  // The match forms at p2: the piece from p1 moves down and completes it.
  const std::vector<Position> shown{{1, 0}, {2, 1}, {0, 1}};
  EXPECT_EQ(plain.helplist, shown);
  EXPECT_EQ(plain.GetDir(), TDirection::EDir_Down);
}

TEST_F(SwapTest, AHintOfAMatchAtP1ShowsThePieceComingUpAndTheRowItCompletes) {
  Start(R"(g g r g
           r r g b)");
  const ExchangeReslut record = board->CanExchange({2, 0}, {2, 1}, true);
  EXPECT_EQ(record.action, SwapAction::P1_To_P2);
  // The g at (2, 1) rises into row 0 and makes four. Its own cell comes first, then (3, 0) on the
  // right, then the left side going outwards.
  const std::vector<Position> shown{{2, 1}, {3, 0}, {1, 0}, {0, 0}};
  EXPECT_EQ(record.helplist, shown);
  EXPECT_EQ(record.GetDir(), TDirection::EDir_Up);
}

TEST_F(SwapTest, AHintOfSpecialPiecesShowsBothOrTheRainbowAlone) {
  Start(R"(R . g
           B | y)");
  const ExchangeReslut tap = board->CanExchange({0, 0}, {1, 0}, true);
  EXPECT_EQ(tap.helplist, (std::vector<Position>{{0, 0}}));
  // A rainbow next to an empty cell is tapped where it stands, so the hint has one cell and no
  // travel.
  EXPECT_EQ(tap.GetDir(), TDirection::EDir_InSitu);
  const ExchangeReslut pair = board->CanExchange({0, 1}, {1, 1}, true);
  EXPECT_EQ(pair.helplist, (std::vector<Position>{{0, 1}, {1, 1}}));
  // The action is P1_To_P2, for which the direction runs from p2 to p1: from (1, 1) to (0, 1) is
  // left.
  EXPECT_EQ(pair.GetDir(), TDirection::EDir_Left);
}

TEST_F(SwapTest, ARefusedSwapHasNoDirectionAndKeepsWhatWouldBeHit) {
  Start("g r b y\nb y g r");
  const ExchangeReslut refused = board->CanExchange({1, 0}, {1, 1}, true);
  EXPECT_EQ(refused.GetDir(), TDirection::None);
  EXPECT_FALSE(refused.helplist.has_value());
  EXPECT_EQ(refused.p1Element, E::Block);
  EXPECT_EQ(refused.p2Element, E::Block);
  EXPECT_EQ(ExchangeReslut::UnAvailableResult.GetDir(), TDirection::None);
}

TEST_F(SwapTest, ARopeOnTheEdgeRefusesEverySwapAcrossIt) {
  const char* text = R"(g r g b
                        r g r y
                        B | y g)";
  Start(text);
  AddRope({1, 0}, 0, 1);  // the edge below (1, 0)
  AddRope({0, 2}, 1, 0);  // the edge right of (0, 2)
  // The same pair is asked in both orders, since a rope blocks an edge and not a direction. The B
  // and | pair below shows that special pieces do not get across either.
  EXPECT_FALSE(board->CanExchange({1, 0}, {1, 1}, false).result);
  EXPECT_FALSE(board->CanExchange({1, 1}, {1, 0}, false).result);
  EXPECT_FALSE(board->CanExchange({0, 2}, {1, 2}, false).result);
  EXPECT_FALSE(board->CanExchange({1, 2}, {0, 2}, false).result);

  Start(text);
  // A rope entry whose strengths are both zero may stay in the table; it blocks nothing, and the
  // swaps refused above are accepted.
  AddRope({1, 0}, 0, 0);
  AddRope({0, 2}, 0, 0);
  EXPECT_TRUE(board->CanExchange({1, 0}, {1, 1}, false).result);
  EXPECT_TRUE(board->CanExchange({0, 2}, {1, 2}, false).result);
}

TEST_F(SwapTest, ARopeLiesOnTheEdgeAPieceCrossesIntoACell) {
  Start("g r\nb y");
  AddRope({0, 0}, 1, 1);
  struct Case {
    // The cell being entered, not the one being left. Entering (0, 0) while moving up comes from
    // (0, 1), so it crosses the bottom edge of (0, 0).
    Position into;
    TDirection moving;
    bool rope;
  };
  const Case cases[] = {
      {{0, 0}, TDirection::EDir_Up, true},       {{0, 1}, TDirection::EDir_Down, true},
      {{1, 0}, TDirection::EDir_Right, true},    {{0, 0}, TDirection::EDir_Left, true},
      {{1, 1}, TDirection::EDir_Up, false},      {{0, 0}, TDirection::EDir_Right, false},
      {{0, 0}, TDirection::EDir_RightUp, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(board->HasRope(c.into, c.moving), c.rope) << c.into.ToString() << static_cast<int>(c.moving);
  }
}

TEST_F(SwapTest, ACellOffTheBoardHasNoRope) {
  Start("g r\nb y");
  AddRope({12, 0}, 1, 1);  // the grid id that (-1, 1) would have
  EXPECT_EQ(board->GetRope(-1, 1), nullptr);
  // Moving right into (0, 1) starts from (-1, 1). An id worked out without a bounds check would
  // find the rope at the end of the row above.
  EXPECT_FALSE(board->HasRope({0, 1}, TDirection::EDir_Right));
}

TEST_F(SwapTest, FixedPiecesAndHolesCannotBePickedUp) {
  BoardLegend legend = Legend();
  legend.layers['~'] = E::GlassBox;
  Start(R"(r@ g$ b~ y
           . # H r_)",
        legend);
  struct Case {
    Position cell;
    bool allowed;
  };
  const Case cases[] = {
      {{0, 0}, false},                  // caged
      {{1, 0}, false},                  // under stone
      {{2, 0}, false},                  // in a glass box
      {{3, 0}, true},  {{0, 1}, true},  // an empty cell
      {{1, 1}, false},                  // a hole
      {{2, 1}, false},                  // a hat never moves
      {{3, 1}, true},                   // ice does not hold the piece
      {{5, 5}, false},                  // off the stage
  };
  for (const Case& c : cases) {
    EXPECT_EQ(board->CheckGridExchangeAble(c.cell), c.allowed) << c.cell.ToString();
  }
  // The same cell was allowed in the table above, so only the robot's road can refuse it now.
  board->m_robotMovingRoads.Add({3, 0});
  EXPECT_FALSE(board->CheckGridExchangeAble({3, 0}));
}

TEST_F(SwapTest, WhileTheBoardMovesOnlySettledPiecesAndCellsAboveTheSlideLockMayBeUsed) {
  Start(R"(g r g
           . b .
           y g y)");
  board->Droping = true;
  board->m_slantDropingLock = {};
  // Column 0 is locked from row 2 on, so the empty cell in row 1 is still usable, while the same
  // row in column 2, whose entry was cleared, is not.
  board->m_slantDropingLock[0] = 2;
  EXPECT_TRUE(board->CheckGridExchangeAble({0, 1}));
  EXPECT_FALSE(board->CheckGridExchangeAble({2, 1}));
  EXPECT_TRUE(board->CheckGridExchangeAble({1, 1}));
  // One moving piece diagonally below is enough to refuse the settled piece at (1, 1). Once
  // `Droping` is off the same cell passes, although that piece is still marked as moving.
  board->GetBlock(2, 2)->m_state = BlockState::Moving;
  EXPECT_FALSE(board->CheckGridExchangeAble({1, 1}));
  board->Droping = false;
  EXPECT_TRUE(board->CheckGridExchangeAble({1, 1}));
  EXPECT_TRUE(board->CheckGridExchangeAble({2, 1}));
}

TEST_F(SwapTest, TheSwapItselfOnlyExchangesTheTiles) {
  Start("r .");
  GameBlock* red = board->GetBlock(0, 0);
  // No rule is consulted here: a lone red beside an empty cell makes no match, yet the two cells
  // trade contents, so callers must ask `CanExchange` first.
  board->TryExchange({0, 0}, {1, 0});
  EXPECT_EQ(board->GetBlock(0, 0), nullptr);
  EXPECT_EQ(board->GetBlock(1, 0), red);
  EXPECT_EQ(red->m_state, BlockState::Normal);
}

}  // namespace
}  // namespace lh
