/*
 * Checks that the tester lives on pools of its own. The live board is set up first on the
 * process's shared pools; the tester then borrows tiles and eat items past its starting stock,
 * while the shared free lists must not change. Tiles go back one by one through a cell, eat items
 * all at once through ResetEatItems.
 */
#include <deque>
#include <vector>

#include <gtest/gtest.h>

#include "board/board_fixture.h"
#include "board/grid_eating.h"
#include "devtools/tester/auto_play_area.h"
#include "stage/game_block.h"

namespace lh {
namespace {

/// The live board takes its tiles and eat items from the process's pools; the tester must leave those alone.
class TesterPoolsTest : public BoardTest {
 protected:
  TesterPoolsTest() {
    Timing();
    live.Init();
  }

  GameArea::Pools& shared = GameArea::SharedPools();
  GameArea live;
  AutoPlayArea tester;
};

TEST_F(TesterPoolsTest, TheTesterTakesAndReturnsOnlyItsOwnTilesAndEatItems) {
  // Copies, not references, so that the comparison at the end sees a change of content or order.
  const std::deque<GameBlock*> liveTiles = shared.blocks.Free();
  const std::deque<GameArea::GridEatingItem*> liveItems = shared.eatingItems.Free();
  ASSERT_EQ(liveTiles.size(), GameArea::kPoolBlocks);

  tester.InitArea();
  ASSERT_EQ(tester.OwnPools().blocks.Free().size(), AutoPlayArea::kOwnTiles);
  ASSERT_EQ(tester.OwnPools().eatingItems.Free().size(), AutoPlayArea::kOwnEatItems);
  // More than it made at first, so that its pools must grow.
  constexpr int kTaken = AutoPlayArea::kOwnTiles + 10;
  std::vector<GameBlock*> taken;
  for (int i = 0; i < kTaken; ++i) {
    taken.push_back(tester.GetFreeCapBlock());
    EXPECT_EQ(taken.back()->area, &tester);
    tester.EatBlock(1, 1);
  }
  for (GameBlock* tile : taken) {
    // MakeBlockFree takes a cell, not a tile, so each tile is put into the same cell before it is
    // freed.
    tester.m_blocks[0][0] = tile;
    tester.MakeBlockFree(0, 0);
  }
  EXPECT_EQ(tester.OwnPools().blocks.Free().size(), kTaken);

  EXPECT_EQ(shared.blocks.Free(), liveTiles);
  EXPECT_EQ(shared.eatingItems.Free(), liveItems);
  // Equal lists could still hold tiles that now point at the tester, so the owner of each is
  // checked too.
  for (const GameBlock* tile : shared.blocks.Free()) {
    EXPECT_EQ(tile->area, &live);
  }
  EXPECT_TRUE(live.GetGridEating(1, 1).blockEatings.empty());
  EXPECT_TRUE(live.GetGridEating(1, 1).gridEatings.empty());
}

TEST_F(TesterPoolsTest, EveryLentEatItemIsFreeAgainForTheNextCandidate) {
  tester.InitArea();
  constexpr int kLent = AutoPlayArea::kOwnEatItems + 5;
  for (int lent = 0; lent < kLent; ++lent) {
    tester.EatBlock(2, 3);
  }
  // The pool grew by just the five it lacked, so no item is free until the reset returns them all.
  EXPECT_TRUE(tester.OwnPools().eatingItems.empty());
  tester.ResetEatItems();
  EXPECT_EQ(tester.OwnPools().eatingItems.Free().size(), kLent);
}

TEST_F(TesterPoolsTest, TheTesterIsMadeOnceWithItsPoolsFilled) {
  AutoPlayArea& first = AutoPlayArea::Instance();
  EXPECT_EQ(&AutoPlayArea::Instance(), &first);
  EXPECT_EQ(first.OwnPools().blocks.Free().size(), AutoPlayArea::kOwnTiles);
  EXPECT_TRUE(first.GridDatas[12][8].has_value());
}

}  // namespace
}  // namespace lh
