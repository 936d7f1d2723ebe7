// The tester itself, and the tiles and eat items that it keeps apart from the live board's.

#include "board/grid_eating.h"
#include "devtools/tester/auto_play_area.h"
#include "stage/game_block.h"

namespace lh {

AutoPlayArea& AutoPlayArea::Instance() {
  // Like the shared pools, the tester's tiles are never destroyed, not even as the process ends.
  static AutoPlayArea* const tester = [] {
    auto* made = new AutoPlayArea();
    made->InitArea();
    return made;
  }();
  return *tester;
}

AutoPlayArea::AutoPlayArea() : GameArea(0) {
  m_pools = &m_ownPools;
}

AutoPlayArea::~AutoPlayArea() = default;

void AutoPlayArea::InitArea() {
  for (int made = 0; made < kOwnTiles; ++made) {
    GameBlock* tile = CreateBlock();
    tile->MakeFree();
    m_ownPools.blocks.Give(tile);
  }
  for (int made = 0; made < kOwnEatItems; ++made) {
    m_ownPools.eatingItems.Adopt(std::make_unique<GridEatingItem>());
  }
  for (auto& column : GridDatas) {
    for (auto& cell : column) {
      cell = DataItem::CreateOne();
    }
  }
}

void AutoPlayArea::ResetEatItems() {
  // A simulated hit is never started, so no item that the tester lent is queued anywhere.
  m_ownPools.eatingItems.ReclaimAll();
}

const GameArea::GridEating& AutoPlayArea::LiveEating(int x, int y) const {
  return m_liveLifetime ? m_live->GetGridEating(x, y) : GetGridEating(x, y);
}

}  // namespace lh
