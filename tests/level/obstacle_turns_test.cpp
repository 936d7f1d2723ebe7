/*
 * Writes small boards as text, runs one obstacle turn on the controller and compares the board's
 * dump with the expected text. Begin prepares the board, the controller and the list of usable
 * cells, and the turn is then called directly instead of being reached through play. Flags and
 * locks that play would normally set are set by hand where a turn depends on them. The chess cases
 * also need CheckChess before ChessJump, and a timer update to let the passed piece follow.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/board_fixture.h"
#include "board/game_area.h"
#include "board/grid_eating.h"
#include "level/game_logic.h"
#include "shell/time/timer.h"
#include "stage/game_block.h"

namespace lh {
namespace {

using Kind = GameElements;

/// The obstacles' turns between steps, on small boards with a controller. Without content every animation ends as it
/// starts, so a board shows each turn's result at once.
class ObstacleTurnTest : public BoardTest {
 protected:
  ObstacleTurnTest() { Timing(); }

  // Capitals are tiles of their own, while the lowercase letters are layers written after a tile:
  // `.c` is cream on an empty cell and `ru` is a red piece with under cream below it.
  static BoardLegend Legend() {
    BoardLegend legend = BoardLegend::Default();
    legend.tiles['V'] = {Kind::Virus};
    legend.tiles['C'] = {Kind::Chess};
    legend.tiles['G'] = {Kind::Gloves};
    legend.tiles['I'] = {Kind::IceCage};
    legend.tiles['Q'] = {Kind::ColorBottle, TBlockColor::Red};
    legend.tiles['D'] = {Kind::CandyBox};
    legend.layers['c'] = Kind::Cream;
    legend.layers['u'] = Kind::UnderCream;
    legend.layers['f'] = Kind::Flower;
    legend.layers['n'] = Kind::SnowMaker;
    return legend;
  }

  // Loops take a new controller reference from each call, because the call sets up the stage and
  // adds a controller again.
  GameLogic& Begin(std::string_view text) {
    // The cases of a table share the board: the tiles of the last one go first.
    for (int x = 0; x < kBoardColumns; ++x) {
      for (int y = 0; y < kBoardRows; ++y) {
        board->MakeBlockFree(x, y);
      }
    }
    Start(text, Legend());
    GameLogic& logic = AddController();
    // Refreshing comes last so that the list describes the board just set up and not the one from
    // the previous case.
    board->RefreshPublicCanUsePosList();
    return logic;
  }

  /// A rope on the right side of the cell.
  void RopeRightOf(Position cell) { board->Ropes.Set(cell.ToInt(), {.position = cell, .rightHP = 1}); }

  /// Runs the turn, and tells whether it drew from the stage's stream.
  template <class Turn>
  bool Draws(Turn&& turn) {
    // A draw moves the seed on, so an unchanged seed means that no random number was used. A
    // needless draw would shift the random results that follow it in the same stage.
    const int seed = board->m_gameRandom.GetSeed();
    turn();
    return board->m_gameRandom.GetSeed() != seed;
  }
};

TEST_F(ObstacleTurnTest, CreamSwallowsAPieceBesideIt) {
  struct Case {
    const char* before;
    const char* after;
  };
  // In the second row the cream lies between a line piece and a red one, and it takes the red. In
  // the third row the line piece is the sole neighbour and is swallowed.
  for (const Case test : {
           Case{".c r -", ".c .c -"},                             // a plain piece before a special one
           Case{"- .c r", "- .c .c"}, Case{".c - |", ".c .c |"},  // a special piece when there is no plain one
           Case{".cf r", ".cf r"},                                // no growth from under a flower
           Case{".c .", ".c ."},                                  // nothing to swallow
       }) {
    SCOPED_TRACE(test.before);
    GameLogic& logic = Begin(test.before);
    // The request is raised by hand, and the turn must lower it even in the rows where nothing can
    // grow.
    board->needGrowCream = true;
    logic.GenChocolate();
    EXPECT_FALSE(board->needGrowCream);
    EXPECT_EQ(Dump(), Board(test.after));
  }
}

TEST_F(ObstacleTurnTest, CreamStopsAtARopeAndThenDrawsNothing) {
  GameLogic& logic = Begin(".c r");
  // The rope lies on the edge between the cream and its one neighbour, so no target is left to
  // choose from.
  RopeRightOf({0, 0});
  EXPECT_FALSE(Draws([&] { logic.GenChocolate(); }));
  EXPECT_EQ(Dump(), Board(".c r"));
}

TEST_F(ObstacleTurnTest, CreamAndPuddingOfOneTurnTakeDifferentCells) {
  GameLogic& logic = Begin(".c r .");
  // The legend has no letter for pudding, so it is placed by code. The red at (1,0) is then the
  // neighbour that both obstacles want.
  board->SetGridElement(2, 0, Kind::Pudding, 1, TBlockColor::None, GameLayer::None);
  // Cream goes first and takes (1,0); the pudding turn must notice that and leave the cell alone.
  logic.GenChocolate();
  logic.GenPudding();
  EXPECT_TRUE(board->HasGridElement(1, 0, Kind::Cream));
  EXPECT_FALSE(board->HasGridElement(1, 0, Kind::Pudding));
}

TEST_F(ObstacleTurnTest, GrowthReopensItsCompleteTarget) {
  GameLogic& logic = Begin(".c r");
  CollectItem& cream = board->CollectTargets[0];
  cream.target = Kind::Cream;
  // One collected out of one is a finished target. The new cream raises the goal to 2 while the
  // collected count stays at 1, so the target is open again.
  cream.targetNum = cream.currentNum = 1;
  logic.GenChocolate();
  EXPECT_EQ(cream.targetNum, 2);
  EXPECT_FALSE(cream.IsFinished());
}

TEST_F(ObstacleTurnTest, UnderCreamSpreadsBeneathPiecesFirstAndAcrossRopes) {
  struct Case {
    const char* before;
    const char* after;
    bool rope;
  };
  for (const Case test : {
           Case{". .u r", ". .u ru", false},  // a piece before an empty cell
           Case{".u r", ".u ru", true},       // ropes do not stop it
           Case{".u .", ".u .u", false},      // under an empty cell when nothing better is there
           Case{".u .n", ".u .n", false},     // never into a snow maker
       }) {
    SCOPED_TRACE(test.before);
    GameLogic& logic = Begin(test.before);
    if (test.rope) {
      // This is the same edge that holds back the cream in the test above, yet under cream passes
      // it.
      RopeRightOf({0, 0});
    }
    board->needGrowUnderCream = true;
    logic.GenUnderCream();
    EXPECT_FALSE(board->needGrowUnderCream);
    EXPECT_EQ(Dump(), Board(test.after));
  }
}

TEST_F(ObstacleTurnTest, AVirusTradesPlacesWithAPieceBesideIt) {
  struct Case {
    const char* before;
    const char* after;
    bool hit;
    bool rope;
  };
  for (const Case test : {
           Case{"V r", "r V", false, false},
           Case{"V r", "V r", true, false},       // hit in the step: it stays, and moves next time
           Case{"V r", "V r", false, true},       // not across a rope
           Case{"V r V", "r V V", false, false},  // two viruses never take one cell
       }) {
    SCOPED_TRACE(test.before);
    GameLogic& logic = Begin(test.before);
    // The flag is written for every row, so the rows without a hit start from a known false.
    board->GetBlock(0, 0)->hitInStep = test.hit;
    if (test.rope) {
      RopeRightOf({0, 0});
    }
    logic.VirusMove();
    EXPECT_EQ(Dump(), Board(test.after));
    // The turn uses the flag up. If it stayed set, the virus that was hit would be held back again
    // on the next turn.
    EXPECT_FALSE(board->GetBlock(0, 0)->hitInStep);
    // Both cells must be movable afterwards, whether the virus moved or stayed.
    for (int x = 0; x < 2; ++x) {
      EXPECT_TRUE(board->GetBlock(x, 0)->MoveAble()) << x;
    }
  }
}

TEST_F(ObstacleTurnTest, AChessPieceClimbsOnlyWhereItMay) {
  struct Case {
    const char* board;
    bool rope;
    bool climbs;
  };
  // The chess piece stands at (0,1) and asks for the cell above. A piece or a cage there lets it
  // climb; another chess piece, an empty cell or a rope in between does not.
  for (const Case test : {
           Case{"r\nC", false, true},
           Case{"I\nC", false, true},  // a cage cannot be picked up, and is still passed
           Case{"C\nC", false, false},
           Case{"r\nC", true, false},
           Case{".\nC", false, false},
       }) {
    SCOPED_TRACE(test.board);
    GameLogic& logic = Begin(test.board);
    if (test.rope) {
      // The rope hangs under the upper cell, which is the edge the climb would cross.
      board->Ropes.Set(Position(0, 0).ToInt(), {.position = {0, 0}, .downHP = 1});
    }
    EXPECT_EQ(logic.ChessPosCanJump(0, 1), test.climbs);
  }
  GameLogic& logic = Begin("C");
  // In the top row there is no cell above to climb to.
  EXPECT_FALSE(logic.ChessPosCanJump(0, 0));
}

TEST_F(ObstacleTurnTest, AQueuedChessPieceClimbsOnceAndGivesTheCellsBack) {
  GameLogic& logic = Begin("r\ng\nC");
  logic.CheckChess();
  // Two jump calls must still give one climb: C goes from row 2 to row 1, and does not reach row
  // 0.
  logic.ChessJump(false);
  logic.ChessJump(true);
  // The passed piece follows a little later.
  Timer::Advance(1);
  Timer::Update();
  EXPECT_EQ(Dump(), Board("r\nC\ng"));
  // The queue, the count of running moves and the list of cells in use must all be empty again, or
  // the climb would still count as under way.
  EXPECT_TRUE(logic.m_needJumpChess.empty());
  EXPECT_EQ(board->m_magicAgileCount, 0);
  EXPECT_TRUE(board->changeAgileUsingPosList.empty());
}

TEST_F(ObstacleTurnTest, AChessPieceThatClimbsOntoAnExitLeavesTheBoard) {
  GameLogic& logic = Begin("r\nC\ng");
  // Exits are stored as the integer form of a position. This one is the top cell, where the climb
  // from row 1 ends.
  board->FruitExitMap = {Position::ToInt(0, 0)};
  logic.CheckChess();
  logic.ChessJump(true);
  Timer::Advance(1);
  Timer::Update();
  // Leaving shows as a hit waiting on the cell, with the piece itself named as the cause. The
  // assert keeps a missing hit from being dereferenced.
  const GameArea::GridEatingItem* hit = board->GetGridEating(0, 0).blockEatings.Peek();
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->GetHitBy(), HitType::EatSelf);
}

TEST_F(ObstacleTurnTest, AHitGloveSpreadsToPlainPiecesAndCountsWhatItCouldNot) {
  struct Case {
    const char* before;
    int hp;
    int gloveCollects;
    int spreads;
  };
  // The numbers fit two spreads for a hit, with a missing one counted as 4 at three hit points and
  // as 2 at two. So `G r -` misses one and counts 4, `G - |` misses two and counts 8 or 4, and `G
  // r g` misses none.
  for (const Case test : {
           Case{"G r -", 3, 4, 1},
           Case{"G - |", 3, 8, 0},
           Case{"G - |", 2, 4, 0},
           Case{"G r g", 2, 0, 2},
       }) {
    SCOPED_TRACE(test.before);
    GameLogic& logic = Begin(test.before);
    CollectItem& gloves = board->CollectTargets[0];
    gloves.target = Kind::Gloves;
    logic.GenGloveBlock(0, 0, test.hp);
    EXPECT_EQ(gloves.currentNum, test.gloveCollects);
    int spread = 0;
    // Column 0 is left out because it holds the glove that was hit, not one that it spread.
    for (int x = 1; x < 3; ++x) {
      const GameBlock* tile = board->GetBlock(x, 0);
      if (tile->element == Kind::Gloves) {
        ++spread;
        EXPECT_EQ(tile->hp, test.hp - 1);
      }
    }
    EXPECT_EQ(spread, test.spreads);
    EXPECT_EQ(board->m_magicAgileCount, 0);
  }
}

TEST_F(ObstacleTurnTest, AGloveThatLandsWhereTheTileHasGoneStillGivesTheLockBack) {
  GameLogic& logic = Begin("G r");
  // This sets up a glove in flight by hand: its target cell is listed as in use and one move is
  // counted. Then the target tile is removed before the landing.
  board->changeAgileUsingPosList.Add({1, 0});
  board->m_magicAgileCount = 1;
  board->MakeBlockFree(1, 0);
  logic.GenGloveBlockEnd(1, 0, 3);
  EXPECT_EQ(board->m_magicAgileCount, 0);
  EXPECT_TRUE(board->changeAgileUsingPosList.empty());
}

TEST_F(ObstacleTurnTest, AColourBottleShowsEveryColourOnceBeforeItsHistoryRestarts) {
  GameLogic& logic = Begin("Q");
  board->ColorCount = 4;
  GameBlock& bottle = *board->GetBlock(0, 0);
  // A bottle made in this step sits out one turn: the first call clears the flag and leaves the
  // red as it is.
  bottle.genInStep = true;
  logic.ChangeColorBottleColor();
  EXPECT_EQ(bottle.color, TBlockColor::Red);
  EXPECT_FALSE(bottle.genInStep);

  std::set<TBlockColor> shown = {bottle.color};
  for (int turn = 0; turn < 3; ++turn) {
    logic.ChangeColorBottleColor();
    shown.insert(bottle.color);
  }
  // The starting red and three turns can reach four colours only if none of them repeats.
  EXPECT_EQ(shown.size(), 4u);
  // With all four colours shown, the history must have been cut back, or no unused colour would be
  // left for the next turn.
  EXPECT_TRUE(bottle.usedColorList.size() < 4u);
}

TEST_F(ObstacleTurnTest, ACandyBoxStaysOpenOnTheLastStep) {
  GameLogic& logic = Begin("D");
  GameBlock& box = *board->GetBlock(0, 0);
  box.hp = 2;
  logic.CandyBoxChange(1);
  EXPECT_EQ(box.hp, 1);
  // A second call with 1 must not flip the box back: hit points go from 2 to 1, stay at 1, and
  // return to 2 when the call passes 2.
  logic.CandyBoxChange(1);
  EXPECT_EQ(box.hp, 1);
  logic.CandyBoxChange(2);
  EXPECT_EQ(box.hp, 2);
}

}  // namespace
}  // namespace lh
