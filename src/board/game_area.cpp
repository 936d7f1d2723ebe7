/*
 * Stocks the pools that boards draw tiles and eat items from, and looks up what a cell holds. Init
 * fills the pools or, when free tiles are already there, resets those tiles and empties the eat
 * stacks. A tile goes from the free list through GetFreeCapBlock to a board, and MakeBlockFree
 * puts it at the back of that list. By default m_pools points at the shared set, so one board's
 * Init reaches stacks that other boards use.
 */
#include "board/game_area.h"

#include "board/element_counter.h"
#include "board/grid_eating.h"
#include "stage/game_block.h"

namespace lh {
namespace {

GameArea::Grid<Position> MakePositions() {
  GameArea::Grid<Position> positions;
  for (int x = 0; x < kBoardColumns; ++x) {
    for (int y = 0; y < kBoardRows; ++y) {
      positions[x][y] = Position(x, y);
    }
  }
  return positions;
}

}  // namespace

GameArea::Pools::Pools() {
  for (auto& column : gridEatings) {
    for (auto& cell : column) {
      cell = std::make_unique<GridEating>();
    }
  }
}

// Defined here because the header only declares GridEating, and unique_ptr needs the complete type
// to delete it.
GameArea::Pools::~Pools() = default;

GameArea::Pools& GameArea::SharedPools() {
  // Tiles outlive every level and are never destroyed, not even as the process ends, when their views are gone.
  static Pools* const shared = new Pools();
  return *shared;
}

const GameArea::Grid<Position>& GameArea::GPos() {
  static const Grid<Position> positions = MakePositions();
  return positions;
}

GameArea::GameArea() = default;

GameArea::GameArea(int /*temp*/) : GameArea() {}

GameArea::~GameArea() = default;

void GameArea::Init() {
  if (m_pools->blocks.empty()) {
    FillPools();
  } else {
    FreePooledBlocks();
    ReturnAllEatItems();
  }
}

void GameArea::FillPools() {
  for (int made = 0; made < kPoolBlocks; ++made) {
    GameBlock* block = CreateBlock();
    block->MakeFree();
    // CreateBlock only records the tile as owned and in use; Give is what puts it on the free
    // list.
    m_pools->blocks.Give(block);
  }
  for (int made = 0; made < kPoolEatingItems; ++made) {
    m_pools->eatingItems.Adopt(std::make_unique<GridEatingItem>());
  }
}

void GameArea::FreePooledBlocks() {
  for (GameBlock* block : m_pools->blocks.Free()) {
    block->MakeFree();
  }
}

void GameArea::ReturnAllEatItems() {
  for (int x = 0; x < kBoardColumns; ++x) {
    for (int y = 0; y < kBoardRows; ++y) {
      ReturnEatItems(x, y);
    }
  }
}

GameBlock* GameArea::CreateBlock() {
  auto block = std::make_unique<GameBlock>();
  block->area = this;
  block->id = ++GameBlock::CurBlockID;
  return m_pools->blocks.Own(std::move(block));
}

GameBlock* GameArea::GetFreeCapBlock() {
  GameBlock* block = m_pools->blocks.empty() ? CreateBlock() : m_pools->blocks.TakeFree();
  block->MakeFree();
  block->MakeActive();
  // A pooled tile may last have served a board that is gone.
  block->area = this;
  return block;
}

void GameArea::MakeBlockFree(int x, int y) {
  GameBlock* block = GetBlock(x, y);
  if (!block) {
    return;
  }
  block->MakeFree();
  m_pools->blocks.Give(block);
  // Once given back, the tile can be lent to another cell or board, so this cell must let go of
  // it.
  m_blocks[x][y] = nullptr;
}

void GameArea::MakeEatingItemFree(GridEatingItem* item) {
  m_pools->eatingItems.Give(item);
}

GameArea::GridEating& GameArea::GetGridEating(int x, int y) const {
  // at() throws for a cell off the board, where GetBlock returns null.
  return *m_pools->gridEatings.at(x).at(y);
}

GameBlock* GameArea::GetBlock(int x, int y) const {
  if (!CheckPosAvailable(x, y)) {
    return nullptr;
  }
  return m_blocks[x][y].Get();
}

LogicBlock* GameArea::GetBlock(Position p) const {
  return GetBlock(p.x, p.y);
}

}  // namespace lh
