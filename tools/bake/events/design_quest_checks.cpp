#include "bake/events/event_settings.h"

namespace lh::bake {

// TODO(events): the quest's open level, its three places and their tasks.
void CheckDesignQuestSettings(const std::vector<Unit>& /*units*/, Errors& /*errors*/) {}

}  // namespace lh::bake
