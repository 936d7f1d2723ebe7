/*
 * Checks how the tester's private board is brought level with the live one. A test arranges the
 * live board, calls RefreshStageData and compares the two sides by cell or by field; some then
 * change one side and refresh again. The rule behind them is that values are equal while objects
 * are separate: tiles come from the tester's own pool, and a change made to the copy does not
 * reach the live board.
 */
#include <deque>
#include <string>

#include <gtest/gtest.h>

#include "board/board_fixture.h"
#include "devtools/tester/auto_play_area.h"
#include "stage/game_block.h"
#include "stage/game_uitil.h"

namespace lh {
namespace {

using E = GameElements;
using C = TBlockColor;

/// A live board from text, and a tester beside it that copies it.
class BoardCopyTest : public BoardTest {
 protected:
  // InitArea has to run before the first refresh; the pool counts in the tests assume that
  // kOwnTiles tiles are free at that point.
  BoardCopyTest() { tester.InitArea(); }

  /// What a cell of a board holds, tile first, for comparing the copy with the live board.
  static std::string CellOf(const GameArea& area, int x, int y) {
    // A tile is written as element/color/hp, with /snow added when it is set, and layers follow as
    // element:hp. A cell without grid data and one whose layers are all None both give an empty
    // text, so a hole has to be checked separately.
    std::string text;
    if (const GameBlock* tile = area.GetBlock(x, y)) {
      text += std::string(EnumName(tile->element)) + "/" + std::string(EnumName(tile->color)) + "/" +
              std::to_string(tile->hp) + (tile->hasSnow ? "/snow" : "") + " ";
    }
    if (area.GridDatas[x][y]) {
      for (const GridData& layer : area.GridDatas[x][y]->Grids) {
        if (layer.element != E::None) {
          text += std::string(EnumName(layer.element)) + ":" + std::to_string(layer.hp) + " ";
        }
      }
    }
    return text;
  }

  void ExpectCopyEqualsLive() {
    for (int x = 0; x < kBoardColumns; ++x) {
      for (int y = 0; y < kBoardRows; ++y) {
        EXPECT_EQ(CellOf(tester, x, y), CellOf(*board, x, y)) << x << "," << y;
      }
    }
  }

  AutoPlayArea tester;
};

TEST_F(BoardCopyTest, TheCopyTakesTheLiveCellsTilesAndTargetsIntoTilesOfItsOwn) {
  // Tiles lie at (0,0), (1,0), (2,0) and (0,1); (1,1) is empty and (2,1) is a hole.
  Start(R"(r  g_2 b$
           y% .   #)");
  board->GetBlock(0, 0)->hasSnow = true;
  board->CollectTargets[0] = CollectItem();
  board->CollectTargets[0].target = E::Block;
  board->CollectTargets[0].color = C::Red;
  board->CollectTargets[0].targetNum = 9;
  board->CollectTargets[0].currentNum = 4;
  // Taken by value, so that a refresh which drew tiles from the live pool would show as a
  // difference below.
  const std::deque<GameBlock*> liveFree = m_pools.blocks.Free();

  tester.RefreshStageData(*board);

  ExpectCopyEqualsLive();
  for (const Position cell : {Position(0, 0), Position(1, 0), Position(2, 0), Position(0, 1)}) {
    ASSERT_NE(tester.GetBlock(cell.x, cell.y), nullptr);
    EXPECT_NE(tester.GetBlock(cell.x, cell.y), board->GetBlock(cell.x, cell.y));
    EXPECT_EQ(tester.GetBlock(cell.x, cell.y)->area, &tester);
  }
  // One tile has left the tester's free list for each of the four live tiles.
  EXPECT_EQ(tester.OwnPools().blocks.Free().size(), AutoPlayArea::kOwnTiles - 4);
  EXPECT_EQ(m_pools.blocks.Free(), liveFree);
  // A hole of the live board is an empty cell of the copy.
  EXPECT_TRUE(tester.GridDatas[2][1].has_value());
  EXPECT_FALSE(tester.HasGridDatas(2, 1, true));
  const CollectItem& target = tester.CollectTargets[0];
  EXPECT_EQ(target.target, E::Block);
  EXPECT_EQ(target.color, C::Red);
  EXPECT_EQ(target.targetNum, 9);
  EXPECT_EQ(target.currentNum, 4);
}

TEST_F(BoardCopyTest, ARefreshUndoesWhatASimulationChangedOnTheCopy) {
  Start("r g b");
  tester.RefreshStageData(*board);
  // The lines below touch different kinds of state: a tile lost, a tile altered, a layer added, a
  // target changed, and three collections filled.
  tester.MakeBlockFree(0, 0);
  tester.GetBlock(1, 0)->element = E::Bomb;
  tester.SetGridElement(2, 0, E::Ice, 3, C::None, GameLayer::None);
  tester.CollectTargets[1].target = E::Ice;
  tester.m_flyBombTargetExceptList.Add({4, 4});
  tester.m_processGenDuckPos.Add(7);
  tester.m_needGenDuckPos[{1, 1}] = {2, 2};

  tester.RefreshStageData(*board);

  ExpectCopyEqualsLive();
  EXPECT_EQ(tester.CollectTargets[1].target, E::None);
  EXPECT_TRUE(tester.m_flyBombTargetExceptList.empty());
  EXPECT_TRUE(tester.m_processGenDuckPos.empty());
  EXPECT_TRUE(tester.m_needGenDuckPos.empty());
  // Two refreshes still leave only three tiles in use, one for each live tile, so repeated
  // refreshes do not drain the pool.
  EXPECT_EQ(tester.OwnPools().blocks.Free().size(), AutoPlayArea::kOwnTiles - 3);
}

TEST_F(BoardCopyTest, ACellThatLostItsTileGivesTheCopysTileBackToTheTestersPool) {
  Start("r g");
  tester.RefreshStageData(*board);
  // Only the address is used later, to recognise the tile in the free list.
  GameBlock* copied = tester.GetBlock(1, 0);
  board->MakeBlockFree(1, 0);

  tester.RefreshStageData(*board);

  EXPECT_EQ(tester.GetBlock(1, 0), nullptr);
  // A tile that is given back goes to the end of the free list.
  EXPECT_EQ(tester.OwnPools().blocks.Free().back(), copied);
  Put({1, 0}, 'b');
  tester.RefreshStageData(*board);
  EXPECT_EQ(tester.GetBlock(1, 0)->color, C::Blue);
  EXPECT_EQ(tester.OwnPools().blocks.Free().size(), AutoPlayArea::kOwnTiles - 2);
}

TEST_F(BoardCopyTest, TheLayerTableFallsBackOnEachKindsOwnLayer) {
  Start("r");
  board->ElementLayerIndex.fill(0);
  // Zero in the table stands for no entry. The 5 set for Ice is copied as it is, while Foam, left
  // at 0, gets the layer that GetElementLayer returns.
  board->ElementLayerIndex[static_cast<int>(E::Ice)] = 5;
  tester.RefreshStageData(*board);
  EXPECT_EQ(tester.ElementLayerIndex[static_cast<int>(E::Ice)], 5);
  EXPECT_EQ(tester.ElementLayerIndex[static_cast<int>(E::Foam)], GameUitil::GetElementLayer(E::Foam));
}

TEST_F(BoardCopyTest, ObstaclesThatScoresHitAreCopiedAndTheRestLeftOut) {
  Start(R"(r g b
           y p k
           r g b)");
  Machine machine;
  machine.point = {0, 0};
  machine.hp = 3;
  board->Machines.AddBlock(machine);
  ColorMachine colorMachine;
  colorMachine.point = {1, 1};
  board->ColorMachines.AddBlock(colorMachine);
  // Ropes and glass boxes are keyed by the cell number from Position::ToInt, while the obstacles
  // added with AddBlock carry their cell themselves.
  board->Ropes.Set(Position::ToInt(2, 2), Rope{{2, 2}, 1, 1});
  LampSocket lamp;
  lamp.point = {0, 2};
  lamp.dir = TDirection::EDir_Right;
  board->LampSockets.AddBlock(lamp);
  board->GlassBoxes.Add(Position::ToInt(2, 0));

  tester.RefreshStageData(*board);

  ASSERT_NE(tester.Machines.GetBlock(0, 0), nullptr);
  EXPECT_NE(tester.Machines.GetBlock(0, 0), board->Machines.GetBlock(0, 0));
  EXPECT_EQ(tester.Machines.GetBlock(0, 0)->hp, 3);
  EXPECT_NE(tester.ColorMachines.GetBlock(1, 1), nullptr);
  EXPECT_NE(tester.GetRope(2, 2), nullptr);
  // Lamp sockets and glass boxes stay out of the copy, so a simulation runs without them.
  EXPECT_EQ(tester.LampSockets.GetBlock(0, 2), nullptr);
  EXPECT_FALSE(tester.GlassBoxes.Contains(Position::ToInt(2, 0)));
  // A simulated hit on the copy's machine leaves the live one alone.
  tester.Machines.GetBlock(0, 0)->hp = 1;
  EXPECT_EQ(board->Machines.GetBlock(0, 0)->hp, 3);
}

TEST_F(BoardCopyTest, TheAreaDirectionComparesTheOpenColumnsWithTheOpenRows) {
  struct Case {
    const char* board;
    int areaDir;
  };
  const std::string wide = R"(._ ._ ._ ._ ._ ._ ._ ._ ._ ._ ._ ._ ._
                              ._ ._ ._ ._ ._ ._ ._ ._ ._ ._ ._ ._ ._
                              ._ ._ ._ ._ ._ ._ ._ ._ ._ ._ ._ ._ ._
                              ._ ._ ._ ._ ._ ._ ._ ._ ._ ._ ._ ._ ._
                              ._ ._ ._ ._ ._ ._ ._ ._ ._ ._ ._ ._ ._
                              ._ ._ ._ ._ ._ ._ ._ ._ ._ ._ ._ ._ ._
                              ._ ._ ._ ._ ._ ._ ._ ._ ._ ._ ._ ._ ._
                              ._ ._ ._ ._ ._ ._ ._ ._ ._ ._ ._ ._ ._
                              ._ ._ ._ ._ ._ ._ ._ ._ ._ ._ ._ ._ ._)";
  // More open columns than rows give 1, equal numbers give 0 and fewer columns give 2. The cases
  // are 13 against 9, 3 against 3 and 1 against 3.
  const Case cases[] = {
      {wide.c_str(), 1},
      {R"(._ ._ ._
          ._ ._ ._
          ._ ._ ._)",
       0},
      // Full columns of pieces leave only the first column open; every row still counts its cells.
      {R"(._ r g
          ._ g r
          ._ r g)",
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.board);
    Start(c.board);
    // The direction is worked out on the tester, so this case's board has to be copied in first.
    tester.RefreshStageData(*board);
    tester.DetectAreaDir();
    EXPECT_EQ(tester.m_areaDir, c.areaDir);
  }
}

}  // namespace
}  // namespace lh
