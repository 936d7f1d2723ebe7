#pragma once

// What tests of moves and matches read back from the eat queue: the hits waiting on each cell.

#include <vector>

#include "board/game_area.h"
#include "board/grid_eating.h"
#include "level/game_logic.h"

namespace lh::queued_hits {

/// The hit queued last on the cell's tile, or on its layers when the tile has none; null when there is none.
inline const GameArea::GridEatingItem* Top(const GameArea& board, Position cell) {
  const GameArea::GridEating& stacks = board.GetGridEating(cell.x, cell.y);
  const GameArea::GridEatingItem* tileHit = stacks.blockEatings.Peek();
  return tileHit ? tileHit : stacks.gridEatings.Peek();
}

/// How the cell is hit last, or `None`.
inline HitType TypeAt(const GameArea& board, Position cell) {
  const GameArea::GridEatingItem* top = Top(board, cell);
  return top ? top->GetHitBy() : HitType::None;
}

/// The cells of the used rectangle with a hit of that type queued last, column by column.
inline std::vector<Position> CellsHitBy(const GameArea& board, HitType type) {
  std::vector<Position> cells;
  for (int x = GameLogic::BlockXStart; x <= GameLogic::BlockXEnd; ++x) {
    for (int y = GameLogic::BlockYStart; y <= GameLogic::BlockYEnd; ++y) {
      if (TypeAt(board, {x, y}) == type) {
        cells.emplace_back(x, y);
      }
    }
  }
  return cells;
}

/// How many cells of the used rectangle have any hit queued.
inline int CountHit(const GameArea& board) {
  int count = 0;
  for (int x = GameLogic::BlockXStart; x <= GameLogic::BlockXEnd; ++x) {
    for (int y = GameLogic::BlockYStart; y <= GameLogic::BlockYEnd; ++y) {
      count += Top(board, {x, y}) != nullptr;
    }
  }
  return count;
}

}  // namespace lh::queued_hits
