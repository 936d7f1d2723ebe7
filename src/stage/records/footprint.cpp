/*
 * Lists the cells an obstacle covers, from a corner and size or a start, direction and length,
 * without checking them against the board.
 */
#include "stage/records/footprint.h"

namespace lh {
namespace {

Position StepOf(TDirection direction) {
  // By the direction's value.
  static constexpr Position kSteps[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}};
  // Tested before the lookup, so a direction outside this range never indexes the table.
  const bool moves = direction >= TDirection::EDir_Up && direction <= TDirection::EDir_LeftUp;
  return moves ? kSteps[static_cast<int>(direction)] : Position();
}

}  // namespace

Footprint BlockOfCells(Position topLeft, int columns, int rows) {
  Footprint cells;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      cells.emplace_back(topLeft.x + column, topLeft.y + row);
    }
  }
  return cells;
}

Footprint RunOfCells(Position start, TDirection direction, int steps) {
  const Position step = StepOf(direction);
  Footprint cells;
  // The bound is inclusive: 2 steps give three cells, 0 the start alone, a negative count none.
  for (int taken = 0; taken <= steps; ++taken) {
    cells.emplace_back(start.x + step.x * taken, start.y + step.y * taken);
  }
  return cells;
}

}  // namespace lh
