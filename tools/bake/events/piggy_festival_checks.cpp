#include "bake/events/event_settings.h"

namespace lh::bake {

// TODO(events): the festivals' dates and chapters.
void CheckPiggyAndFestivalSettings(const std::vector<Unit>& /*units*/, Errors& /*errors*/) {}

}  // namespace lh::bake
