#include "bake/events/event_settings.h"

namespace lh::bake {

// TODO(events): the league's one to three milestones and what they pay.
void CheckChampionLeagueSettings(const std::vector<Unit>& /*units*/, Errors& /*errors*/) {}

}  // namespace lh::bake
