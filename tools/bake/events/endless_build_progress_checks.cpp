#include "bake/events/event_settings.h"

namespace lh::bake {

// TODO(events): the endless chains and the rooms' milestones.
void CheckEndlessAndBuildProgressSettings(const std::vector<Unit>& /*units*/, Errors& /*errors*/) {}

}  // namespace lh::bake
