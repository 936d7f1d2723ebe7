#pragma once

#include <array>
#include <string>

#include "stage/board_enums.h"

namespace lh {

/// Names of clips and parts that differ by a straight direction, from the words for up, right, down and left, in that
/// order; empty for any other direction.
inline std::string StraightDirectionName(TDirection direction, const std::array<const char*, 4>& words) {
  switch (direction) {
    case TDirection::EDir_Up:
    case TDirection::EDir_Right:
    case TDirection::EDir_Down:
    case TDirection::EDir_Left:
      return words[static_cast<size_t>(direction)];
    default:
      return "";
  }
}

}  // namespace lh
