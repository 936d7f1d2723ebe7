#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/board_fixture.h"
#include "board/grid_eating.h"
#include "devtools/tester/auto_play_area.h"
#include "stage/game_block.h"

namespace lh {
namespace {

using E = GameElements;
using T = AutoPlayScoreType;

constexpr Position kDoubleTap = Position::UnAvailablePos;

/// A running level's board from text, and the tester that searches it.
class MoveSearchTest : public BoardTest {
 protected:
  MoveSearchTest() { tester.InitArea(); }

  /// A fresh board each time: the cases of a table share the fixture.
  GameArea& Level(std::string_view text, const BoardLegend& legend = BoardLegend::Default()) {
    for (int x = 0; x < kBoardColumns; ++x) {
      for (int y = 0; y < kBoardRows; ++y) {
        board->MakeBlockFree(x, y);
      }
    }
    Start(text, legend);
    AddController();
    return *board;
  }

  std::vector<std::pair<Position, Position>> Found() const {
    std::vector<std::pair<Position, Position>> moves;
    for (const TargetPositions& move : tester.targetPositions) {
      moves.emplace_back(move.currentPos, move.targetPos);
    }
    return moves;
  }

  AutoPlayArea tester;
};

using Moves = std::vector<std::pair<Position, Position>>;

TEST_F(MoveSearchTest, EveryMoveOfTheBestScoreIsKeptInTheOrderFound) {
  struct Case {
    const char* board;
    Moves found;
  };
  const Case cases[] = {
      // The same swap, found from either side.
      {"r r g r", {{{2, 0}, {3, 0}}, {{3, 0}, {2, 0}}}},
      // Swaps that make no match are worth nothing, and nothing is kept.
      {R"(r g
          b y)",
       {}},
      // The line piece is offered as its swap, then as its double tap, before the next cell's moves.
      {"- g b", {{{0, 0}, {1, 0}}, {{0, 0}, kDoubleTap}, {{1, 0}, {0, 0}}}},
      // Twins are never swapped: only the rainbows' swap is tried, from either side.
      {R"(r R R
          r g g)",
       {{{1, 0}, {2, 0}}, {{2, 0}, {1, 0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.board);
    Level(c.board);
    tester.FindBestMatchByScore();
    EXPECT_EQ(Found(), c.found);
  }
}

TEST_F(MoveSearchTest, NoSwapCrossesARope) {
  Level("r r g r");
  board->Ropes.Set(Position::ToInt(2, 0), Rope{{2, 0}, 1, 0});
  tester.FindBestMatchByScore();
  EXPECT_EQ(Found(), Moves{});
  board->Ropes.Set(Position::ToInt(2, 0), Rope{{2, 0}, 0, 1});
  tester.FindBestMatchByScore();
  EXPECT_EQ(Found().size(), 2);
}

TEST_F(MoveSearchTest, OnlySwapsThatTheBoardTakesAreOffered) {
  // A duck left on a fly bomb covers it: the board refuses to swap it, though a tap still sets it off. A search that
  // offered the swap would play it for ever, since the board stays as it was.
  BoardLegend legend = BoardLegend::Default();
  legend.layers['D'] = E::Duck;
  Level("g FD b", legend);
  tester.FindBestMatchByScore();
  EXPECT_EQ(Found(), (Moves{{{1, 0}, kDoubleTap}}));
}

TEST_F(MoveSearchTest, TheSearchByTypeKeepsTheFirstMoveThatCountsTheMost) {
  Level("r r g r");
  const MatchProfit best = tester.FindBestMatchByType(T::HitABlock);
  EXPECT_EQ(best.Count(T::HitABlock), 3);
  EXPECT_EQ(Found(), (Moves{{{2, 0}, {3, 0}}}));
  EXPECT_EQ(tester.FindBestMatchByType(T::GenARainbow), MatchProfit{});
  EXPECT_EQ(Found(), Moves{});
}

TEST_F(MoveSearchTest, OneMoveFinishesTheStageWhenItCollectsAllThatIsStillWanted) {
  struct Case {
    int wanted;
    bool finishes;
  };
  for (const Case c : {Case{3, true}, Case{4, false}}) {
    SCOPED_TRACE(c.wanted);
    Level("r r g r");
    board->CollectTargets[0].target = E::Block;
    board->CollectTargets[0].color = TBlockColor::Red;
    board->CollectTargets[0].targetNum = c.wanted;
    EXPECT_EQ(tester.CanFinishStageWithOneStep(), c.finishes);
  }
}

TEST_F(MoveSearchTest, SwapsOfSpecialPiecesGoOffAsTheyMeet) {
  struct Case {
    const char* board;
    MatchProfit earned;
  };
  const auto earned = [](int blocks) {
    MatchProfit total;
    for (int block = 0; block < blocks; ++block) {
      total.AddProfit(MatchProfit::Of(ScoreTemplete::TargetCollect, T::HitABlock));
    }
    return total;
  };
  const Case cases[] = {
      // Two line pieces: a cross through the second cell.
      {R"(g - | b
          y p k r)",
       earned(6)},
      // A rainbow takes every piece of the colour that it is swapped with.
      {"R g b g", earned(2)},
      // A rainbow and a piece that is no match element do nothing.
      {"R X b g", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.board);
    Level(c.board);
    tester.RefreshStageData(*board);
    tester.ResetEatItems();
    const Position first = c.board[0] == 'g' ? Position(1, 0) : Position(0, 0);
    EXPECT_EQ(tester.GetExchangeScore(first, {first.x + 1, 0}), c.earned);
  }
}

/// What a search may not touch of the live board: its cells, tiles, targets, obstacles, pools and pending hits.
std::string LiveState(const GameArea& live, const GameArea::Pools& pools) {
  std::string state;
  for (int x = 0; x < kBoardColumns; ++x) {
    for (int y = 0; y < kBoardRows; ++y) {
      if (const GameBlock* tile = live.GetBlock(x, y)) {
        state += std::string(EnumName(tile->element)) + std::string(EnumName(tile->color)) + std::to_string(tile->hp) +
                 std::to_string(static_cast<int>(tile->m_state));
      }
      if (live.GridDatas[x][y]) {
        for (const GridData& layer : live.GridDatas[x][y]->Grids) {
          if (layer.element != E::None) {
            state += std::string(EnumName(layer.element)) + std::to_string(layer.hp);
          }
        }
      }
      const GameArea::GridEating& eating = live.GetGridEating(x, y);
      state += std::to_string(eating.blockEatings.Count() + eating.gridEatings.Count()) + ";";
    }
  }
  for (const CollectItem& target : live.CollectTargets) {
    state += std::to_string(target.currentNum) + "/" + std::to_string(target.targetNum) + ";";
  }
  for (const auto& machine : live.Machines.machines) {
    state += "machine" + std::to_string(machine->hp);
  }
  for (const auto& [gridId, rope] : live.Ropes.target) {
    state += "rope" + std::to_string(rope->rightHP) + std::to_string(rope->downHP);
  }
  state += std::to_string(pools.blocks.Free().size()) + "/" + std::to_string(pools.eatingItems.Free().size());
  state += std::to_string(live.m_flyBombTargetExceptList.size());
  return state;
}

TEST_F(MoveSearchTest, TheLiveBoardIsUnchangedAfterEverySearchAndTheSameSearchFindsTheSameMoves) {
  Level(R"(r  g_2 b  y  p  r
           g% R   R  B  g  y
           b  y$  F  F  |  p
           y  p   -  b  g_ r
           p  r   g  y  b  g)");
  Machine machine;
  machine.point = {4, 3};
  machine.hp = 2;
  board->Machines.AddBlock(machine);
  board->Ropes.Set(Position::ToInt(0, 0), Rope{{0, 0}, 1, 1});
  board->CollectTargets[0].target = E::Block;
  board->CollectTargets[0].color = TBlockColor::Yellow;
  board->CollectTargets[0].targetNum = 30;
  board->CollectTargets[1].target = E::Ice;
  board->CollectTargets[1].targetNum = 2;
  const std::string before = LiveState(*board, m_pools);
  const std::deque<GameBlock*> sharedTiles = GameArea::SharedPools().blocks.Free();

  tester.FindBestMatchByScore();
  const Moves first = Found();
  EXPECT_EQ(LiveState(*board, m_pools), before);
  tester.FindBestMatchByScore();
  EXPECT_EQ(Found(), first);
  EXPECT_EQ(LiveState(*board, m_pools), before);
  tester.FindBestMatchByType(T::CollectATarget);
  EXPECT_EQ(LiveState(*board, m_pools), before);

  EXPECT_FALSE(first.empty());
  EXPECT_EQ(GameArea::SharedPools().blocks.Free(), sharedTiles);
  // The copy stands where the live board stands, ready for the next search.
  EXPECT_EQ(LiveState(tester, m_pools), LiveState(*board, m_pools));
}

}  // namespace
}  // namespace lh
