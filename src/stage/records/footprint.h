#pragma once

#include <vector>

#include "stage/board_enums.h"
#include "stage/position.h"

namespace lh {

/// The cells that an obstacle covers.
using Footprint = std::vector<Position>;

/// Row by row from the top left.
Footprint BlockOfCells(Position topLeft, int columns, int rows);

/// The start and the `steps` cells after it.
Footprint RunOfCells(Position start, TDirection direction, int steps);

}  // namespace lh
