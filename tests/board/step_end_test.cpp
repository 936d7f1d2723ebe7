/*
 * Checks what the board does in `OnDropEnd`, once tiles have stopped falling after a step.
 * `m_stepChange` marks a step still to be ended: the tests set it by hand, call `OnDropEnd`, and
 * look at whether control went back to the player, what grew or fell, and which lists were
 * emptied. Work that is still going on, such as walking robots or a flow that is not playing,
 * keeps the flag set so that a later call can end the step. The last two tests read the lists and
 * cell checks that obstacles use.
 */
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "board/board_fixture.h"
#include "board/game_area.h"
#include "board/game_random.h"
#include "stage/game_block.h"

namespace lh {
namespace {

using Kind = GameElements;

class StepEndTest : public BoardTest {
 protected:
  static BoardLegend WithObstacles() {
    BoardLegend legend = BoardLegend::Default();
    legend.tiles['V'] = {Kind::Virus};
    legend.layers['m'] = Kind::Susliks;
    legend.layers['f'] = Kind::Flower;
    return legend;
  }

  /// The board after a step was used, with a controller that counts its hand-overs.
  GameLogic& StartStep(std::string_view text) {
    Start(text, WithObstacles());
    GameLogic& logic = AddController();
    logic.OnWaitUserAction = [this] { ++m_handOvers; };
    // Set after `Start`, as the sign that a step awaits its end. Without it `OnDropEnd` would not
    // hand the board back.
    board->m_stepChange = true;
    return logic;
  }

  int m_handOvers = 0;
};

TEST_F(StepEndTest, HandsTheBoardBackOncePerStep) {
  StartStep("r");
  board->OnDropEnd();
  EXPECT_EQ(m_handOvers, 1);
  EXPECT_FALSE(board->m_stepChange);
  // The first call cleared the flag, so this one finds no open step and must not call the
  // controller again.
  board->OnDropEnd();
  EXPECT_EQ(m_handOvers, 1);
}

TEST_F(StepEndTest, KeepsTheStepOpenWhileTheFlowIsNotPlaying) {
  GameLogic& logic = StartStep("r");
  logic.m_gameFlow = TGameFlow::EGameState_EffectTime;
  board->OnDropEnd();
  EXPECT_EQ(m_handOvers, 0);
  EXPECT_TRUE(board->m_stepChange);
}

TEST_F(StepEndTest, WalkingRobotsPutTheTurnsOff) {
  StartStep("r");
  board->m_needMoveRobots[Position::ToInt(0, 0)] = 2;
  board->m_lastDropLine = 0;
  // The robots go into processing and their list is emptied, so the board is busy and the step
  // cannot end yet. Resetting the last drop line to -1 leaves no line from the fall before.
  board->OnDropEnd();
  EXPECT_TRUE(board->m_needMoveRobots.empty());
  EXPECT_TRUE(board->IsProcessingGrid());
  EXPECT_EQ(m_handOvers, 0);
  EXPECT_TRUE(board->m_stepChange);
  EXPECT_EQ(board->m_lastDropLine, -1);
}

TEST_F(StepEndTest, MolesAndFlowersNoHitReachedGrowBack) {
  Start("rm1 gm1 bf1 yf1", WithObstacles());
  // A flower keeps its count twice, in its layer and in this record under the cell's number. Both
  // have to grow together, so the test reads both.
  board->Flowers.Set(Position::ToInt(2, 0)).hp = 1;
  board->Flowers.Set(Position::ToInt(3, 0)).hp = 1;
  board->m_stepChange = true;
  // A cell on these lists was hit in the step and does not grow: (0, 0) and (2, 0) go from 1 to 2,
  // (1, 0) and (3, 0) stay at 1, which the dump writes without a digit.
  board->susliksHitedList.Add(Position(1, 0));
  board->flowerHitedList.Add(Position(3, 0));

  board->OnDropEnd();
  EXPECT_EQ(Dump(), Board("rm2 gm bf2 yf"));
  EXPECT_EQ(board->Flowers.target.Find(Position::ToInt(2, 0))->get()->hp, 2);
  EXPECT_EQ(board->Flowers.target.Find(Position::ToInt(3, 0))->get()->hp, 1);
  // Left filled, the lists would keep the same cells from growing in the next step too.
  EXPECT_TRUE(board->susliksHitedList.empty());
  EXPECT_TRUE(board->flowerHitedList.empty());
}

TEST_F(StepEndTest, VirusesOnTheBoardEndTheStepWithAGravityPass) {
  struct Case {
    const char* before;
    const char* after;
  };
  // The frame loop lets nothing fall here: only the end of step's own pass does.
  for (const Case& test : {Case{"V r*\n. g", ". r*\nV g"}, Case{"r r*\n. g", "r r*\n. g"}}) {
    SCOPED_TRACE(test.before);
    StartStep(test.before);
    // A virus hit in the step stays where it is: only gravity moves it.
    board->GetBlock(0, 0)->hitInStep = true;
    board->OnDropEnd();
    // The virus drops from (0, 0) to (0, 1). In the second case a plain tile hangs over the same
    // gap and stays, because without a virus no gravity pass is made.
    EXPECT_EQ(Dump(), Board(test.after));
    for (int x = 0; x < 2; ++x) {
      for (int y = 0; y < 2; ++y) {
        board->MakeBlockFree(x, y);
      }
    }
  }
}

TEST_F(StepEndTest, EndsTheStepWithAFreshColumnOrderAndNoExclusions) {
  StartStep(". . . . .");
  board->m_flyBombTargetExceptList.Add(Position(2, 0));
  board->m_processGenDuckPos.Add(3);
  // Copied before the step ends, so that it can repeat the draws `OnDropEnd` is about to make.
  GameRandom reference = board->m_gameRandom;
  std::vector<std::pair<int, int>> keyed;
  // Keys go to the columns in their present order, not from left to right, so each new order
  // depends on the one before it.
  for (const int column : board->m_randomColunms) {
    keyed.emplace_back(reference.Next(), column);
  }
  std::ranges::stable_sort(keyed, {}, &std::pair<int, int>::first);

  board->OnDropEnd();
  std::vector<int> expected;
  for (const auto& [key, column] : keyed) {
    expected.push_back(column);
  }
  EXPECT_EQ(board->m_randomColunms, expected);
  EXPECT_TRUE(board->m_flyBombTargetExceptList.empty());
  EXPECT_TRUE(board->m_processGenDuckPos.empty());
}

TEST_F(StepEndTest, SortsTheTilesThatSpreadingObstaclesMayTake) {
  Start("r B X g@ k");
  board->GetBlock(4, 0)->hasFestival = true;
  // The plain red tile, the bomb and the special block land in one list each. The caged tile and
  // the one with a festival mark land in none, which the sizes of 1 confirm.
  board->RefreshPublicCanUsePosList();
  EXPECT_EQ(board->m_normalPosList.size(), 1U);
  EXPECT_TRUE(board->m_normalPosList.Contains(Position(0, 0)));
  EXPECT_EQ(board->m_bombPosList.size(), 1U);
  EXPECT_TRUE(board->m_bombPosList.Contains(Position(1, 0)));
  EXPECT_EQ(board->m_specialBlockPosList.size(), 1U);
  EXPECT_TRUE(board->m_specialBlockPosList.Contains(Position(2, 0)));
}

TEST_F(StepEndTest, HitsConcernTheCellsOfTheirKind) {
  Start("r$ g .\nb y .");
  // The frame is stored once, at its first cell, but covers more: (2, 1) belongs to it, and (0,
  // 1), to the left of it, does not.
  board->Frames.frames.Add().point = Position(1, 0);
  struct Case {
    Position cell;
    Kind kind;
    bool concerned;
  };
  const Case cases[] = {
      {{0, 0}, Kind::Stone, true},                                 // its layer holds the kind
      {{1, 0}, Kind::Stone, false},                                // its layer is empty
      {{2, 1}, Kind::Frame, true},                                 // inside an obstacle of several cells
      {{0, 1}, Kind::Frame, false}, {{3, 0}, Kind::Stone, false},  // no cell
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.cell.ToString());
    EXPECT_EQ(board->NeedProcessGrid(test.cell.x, test.cell.y, test.kind), test.concerned);
  }
}

}  // namespace
}  // namespace lh
