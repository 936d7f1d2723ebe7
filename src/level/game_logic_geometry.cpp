/*
 * Turns directions into cell offsets on a grid whose y grows downward, and reads and writes the
 * SameStageFailCount number in DB.
 */
#include "level/game_logic.h"
#include "shell/data/db.h"

namespace lh {
namespace {

Position StepOf(TDirection direction) {
  switch (direction) {
    case TDirection::EDir_Up:
      return {0, -1};
    case TDirection::EDir_Right:
      return {1, 0};
    case TDirection::EDir_Down:
      return {0, 1};
    case TDirection::EDir_Left:
      return {-1, 0};
    case TDirection::EDir_RightUp:
      return {1, -1};
    case TDirection::EDir_RightDown:
      return {1, 1};
    case TDirection::EDir_LeftDown:
      return {-1, 1};
    case TDirection::EDir_LeftUp:
      return {-1, -1};
    default:
      return {0, 0};
  }
}

}  // namespace

// A direction that StepOf doesn't list has a zero step, so the result is `from` itself. Nothing is
// clamped to the board: two steps Up from (4, 0) give (4, -2), so the result has to be tested
// before it is used as an index.
Position GameLogic::GoTo(Position from, TDirection direction, int steps) {
  const Position step = StepOf(direction);
  return {from.x + step.x * steps, from.y + step.y * steps};
}

// Reverses the four straight directions only; a diagonal such as EDir_RightUp comes back
// unchanged.
TDirection GameLogic::GetOtherDirection(TDirection direction) {
  switch (direction) {
    case TDirection::EDir_Up:
      return TDirection::EDir_Down;
    case TDirection::EDir_Right:
      return TDirection::EDir_Left;
    case TDirection::EDir_Down:
      return TDirection::EDir_Up;
    case TDirection::EDir_Left:
      return TDirection::EDir_Right;
    default:
      return direction;
  }
}

int GameLogic::SameStageFailCount() {
  return DB::GetInt("SameStageFailCount");
}

void GameLogic::SameStageFailCount(int count) {
  DB::SetInt("SameStageFailCount", count);
}

}  // namespace lh
