#pragma once

#include "board/game_area.h"
#include "stage/position.h"

namespace lh {

class GameBlock;

/// The piece in a cell of the full board; none off the board or in an empty cell.
inline GameBlock* PieceAt(const GameArea& area, Position cell) {
  return cell.IsAvailable() ? area.GetBlock(cell.x, cell.y) : nullptr;
}

}  // namespace lh
