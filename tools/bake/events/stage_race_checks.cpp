#include "bake/events/event_settings.h"

namespace lh::bake {

// TODO(events): the race's days, its levels and its three prize lists.
void CheckStageRaceSettings(const std::vector<Unit>& /*units*/, Errors& /*errors*/) {}

}  // namespace lh::bake
