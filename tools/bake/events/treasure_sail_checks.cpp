#include "bake/events/event_settings.h"

namespace lh::bake {

// TODO(events): the treasure's levels and prizes, and the sail's boosters of each streak.
void CheckTreasureAndSailSettings(const std::vector<Unit>& /*units*/, Errors& /*errors*/) {}

}  // namespace lh::bake
