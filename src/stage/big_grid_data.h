#pragma once

#include <string>
#include <vector>

#include "stage/position.h"

namespace lh {

/// Describes an obstacle of several cells for an editor. No level file holds one.
struct BigGridData {
  std::vector<Position> PositionArray;
  int ID = 0;
  int Strenth = 0;
  std::string SpriteName;
  Position SpriteSize;
  Position SpriteOffset;
  int GenObj = 0;
  int GenType = 0;
  std::string EditImg;
};

}  // namespace lh
