#pragma once

#include <optional>
#include <string>

#include "platform/core/math.h"

namespace lh {

/// How a kind that shows its own collection draws the flight of a piece, where that is not its goal icon flying
/// from its cell: the picture and the start of the flight to the stage's goal, and of the one to a curtain.
struct CollectLook {
  std::string icon;
  std::optional<Vec3> start;
  std::string curtainIcon;
  std::optional<Vec3> curtainStart;
};

}  // namespace lh
