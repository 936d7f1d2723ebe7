/*
 * Picks plain pieces for obstacles to change and holds their cells while flights are on the way.
 * LockForFlight adds the cell to changeAgileUsingPosList and raises m_magicAgileCount, and
 * IsFreePlainPiece rejects listed cells, so a locked piece is not offered again. Each
 * LockForFlight therefore needs one LandFlight to bring the count back down.
 */
#include "elements/kinds/piece_changes.h"

#include <algorithm>

#include "board/game_area.h"
#include "elements/kinds/obstacle_rules.h"
#include "level/game_logic.h"
#include "stage/game_block.h"

namespace lh::obstacles {

GameBlock* TileAt(const GameArea& area, Position cell) {
  if (!cell.IsAvailable() || cell.x >= GameLogic::BlockCountX || cell.y >= GameLogic::BlockCountY) {
    return nullptr;
  }
  return area.m_blocks[cell.x][cell.y].Get();
}

bool IsFreePlainPiece(const GameArea& area, Position cell) {
  if (area.changeAgileUsingPosList.Contains(cell)) {
    return false;
  }
  const GameBlock* tile = TileAt(area, cell);
  return tile && tile->element == GameElements::Block && tile->SelectAble(cell.x, cell.y);
}

std::vector<Position> FreePlainPiecesInRow(const GameArea& area, int y) {
  std::vector<Position> found;
  for (int x = GameLogic::BlockXStart; x <= GameLogic::BlockXEnd; ++x) {
    if (IsFreePlainPiece(area, Position(x, y))) {
      found.emplace_back(x, y);
    }
  }
  return found;
}

Position TakeRandom(GameArea& area, std::vector<Position>& candidates) {
  const int index = area.m_gameRandom.Next(0, static_cast<int32_t>(candidates.size()));
  const Position taken = candidates[static_cast<size_t>(index)];
  // Erasing keeps the order of the rest, so equal draws from equal lists give equal picks.
  candidates.erase(candidates.begin() + index);
  return taken;
}

void LockForFlight(GameArea& area, Position cell) {
  area.changeAgileUsingPosList.Add(cell);
  ++area.m_magicAgileCount;
}

void LockForFlight(GameArea& area, Position cell, GameBlock& tile) {
  tile.SetMoveAble(false);
  tile.SetColorAble(false);
  LockForFlight(area, cell);
}

void LandFlight(GameArea& area) {
  // Lowered first, so that the reset runs with this flight already off the count.
  --area.m_magicAgileCount;
  area.ResetchangeAgileUsingPos();
}

void PayCarriedMarks(GameArea& area, Position cell, GameBlock& tile) {
  GameLogic* logic = ControllerOf(area);
  if (tile.hasFestival) {
    // Cleared before the payment, and even without a controller, so a second call finds no mark to
    // pay.
    tile.hasFestival = false;
    if (logic) {
      logic->CollectFestivalCoin(cell.x, cell.y, 0);
    }
  }
  if (tile.hasSnow) {
    tile.hasSnow = false;
    if (logic) {
      logic->PlayCollectSnowEffect(cell.x, cell.y, 0);
      logic->AddCollect(cell.x, cell.y, GameElements::SnowMaker, TBlockColor::None, -1);
    }
  }
}

}  // namespace lh::obstacles
