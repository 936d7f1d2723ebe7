#pragma once

#include "bake/unit.h"

namespace lh::bake {

/// Holds the content caps of the settings asset "AppData" against what is baked: no cap may promise a level or a room
/// that is not there, and the highest must reach the last level. Rooms are checked once there is a chapter catalogue.
void CheckContentCaps(const std::vector<Unit>& units, Errors& errors);

}  // namespace lh::bake
