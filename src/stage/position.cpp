/*
 * Compares a cell with the level's bounds; cells on the edges count as inside.
 */
#include "stage/position.h"

#include "level/game_logic.h"

namespace lh {

bool Position::IsRealAvailable() const {
  return x >= GameLogic::BlockXStart && x <= GameLogic::BlockXEnd && y >= GameLogic::BlockYStart &&
         y <= GameLogic::BlockYEnd;
}

}  // namespace lh
