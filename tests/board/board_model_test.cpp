/*
 * Checks the pools that lend tiles and eat items to a board, then the text fixture itself. The
 * pool tests mostly join bare boards to a local pool, so their counts do not depend on what the
 * fixture's board has borrowed. Tile ids come from a counter shared by all boards, so they are
 * compared with its value before `Init`. The text tests write a board, read it back with `Dump`,
 * and run one fall until the board rests.
 */
#include "board/board_fixture.h"
#include "board/grid_eating.h"
#include "stage/game_block.h"

namespace lh {
namespace {

class BoardPoolsTest : public BoardTest {};

TEST_F(BoardPoolsTest, TheFirstBoardFillsThePoolsAndTheNextFreesWhatIsInThem) {
  GameArea::Pools pools;
  GameArea first;
  first.m_pools = &pools;
  const int lastId = GameBlock::CurBlockID;
  first.Init();
  ASSERT_EQ(pools.blocks.Free().size(), GameArea::kPoolBlocks);
  EXPECT_EQ(pools.eatingItems.Free().size(), GameArea::kPoolEatingItems);
  EXPECT_EQ(pools.blocks.Free().front()->id, lastId + 1);
  EXPECT_EQ(pools.blocks.Free().back()->id, lastId + GameArea::kPoolBlocks);
  EXPECT_EQ(pools.blocks.Free().back()->area, &first);

  // The dirty tile stays in the free list while the eat item is out on loan, queued on the first
  // board. The second `Init` therefore has to reset the one and take back the other.
  GameBlock* dirty = pools.blocks.Free().front();
  dirty->element = GameElements::Bomb;
  dirty->m_state = BlockState::Eating;
  GameArea::GridEatingItem* waiting = first.GetFreeEatingItem();
  first.GetGridEating(3, 4).blockEatings.Push(waiting);

  GameArea second(0);
  second.m_pools = &pools;
  second.Init();
  EXPECT_EQ(pools.blocks.Free().size(), GameArea::kPoolBlocks);
  // The counter has not moved, so the second board reused the tiles and made none.
  EXPECT_EQ(GameBlock::CurBlockID, lastId + GameArea::kPoolBlocks);
  EXPECT_EQ(dirty->element, GameElements::None);
  EXPECT_EQ(dirty->m_state, BlockState::Normal);
  EXPECT_TRUE(second.GetGridEating(3, 4).blockEatings.empty());
  EXPECT_EQ(pools.eatingItems.Free().size(), GameArea::kPoolEatingItems);
}

TEST_F(BoardPoolsTest, ADryPoolMakesATileThatReturnsToIt) {
  GameArea::Pools pools;
  GameArea area;
  area.m_pools = &pools;
  // `Init` never ran here, so the pool is empty and the tile is made on demand.
  GameBlock* made = area.GetFreeCapBlock();
  EXPECT_EQ(made->area, &area);
  EXPECT_EQ(made->id, GameBlock::CurBlockID);
  area.m_blocks[2][2] = made;
  area.MakeBlockFree(2, 2);
  EXPECT_EQ(area.GetBlock(2, 2), nullptr);
  EXPECT_EQ(pools.blocks.Free().size(), 1);
  EXPECT_EQ(area.GetFreeCapBlock(), made);
}

TEST_F(BoardPoolsTest, TheOldestFreeTileIsLentFirst) {
  Start("r g");
  GameBlock* released = board->GetBlock(0, 0);
  GameBlock* oldest = m_pools.blocks.Free().front();
  // Clearing the owner shows that lending writes it again; a tile may have served another board
  // before.
  oldest->area = nullptr;
  board->MakeBlockFree(0, 0);
  EXPECT_EQ(m_pools.blocks.Free().back(), released);
  GameBlock* lent = board->GetFreeCapBlock();
  EXPECT_EQ(lent, oldest);
  EXPECT_EQ(lent->area, board.get());
  board->MakeBlockFree(5, 5);  // no tile there: nothing happens
  EXPECT_EQ(m_pools.blocks.Free().back(), released);
}

class TextBoardTest : public BoardTest {};

TEST_F(TextBoardTest, ReadsAndWritesTheSameText) {
  Start(R"(r g  b  -
           . #  y* |
           k@2 p_ s$ B%3)");
  EXPECT_EQ(Dump(), Board(R"(r g b -
                             . # y* |
                             k@2 p_ s$ B%3)"));
  EXPECT_EQ(board->GetBlock(0, 2)->color, TBlockColor::Pink);
  EXPECT_FALSE(board->GetBlock(2, 2)->MoveAble());  // stone pins its tile
  // The ends are inclusive: 4 columns end at 3, and 3 rows at 2.
  EXPECT_EQ(GameLogic::BlockXEnd, 3);
  EXPECT_EQ(GameLogic::BlockYEnd, 2);
  EXPECT_THROW(ParseStage("r w"), std::invalid_argument);
}

TEST_F(TextBoardTest, SettlesOnceWhatFallsHasLanded) {
  Start(R"(r #
           . #
           . g*)");
  ASSERT_TRUE(board->DropDown(0));
  // `DropDown` only starts the fall; the frames run by `Settle` finish it. The birth cell stays
  // occupied by the green piece, so no random piece can enter the expected text.
  EXPECT_FALSE(IsResting());
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Dump(), Board(R"(. #
                             . #
                             r g*)"));
}

}  // namespace
}  // namespace lh
