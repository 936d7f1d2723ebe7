#include "bake/events/event_settings.h"

namespace lh::bake {

// TODO(events): the daily and chest tables, none empty, and the return gift.
void CheckDailyAndReturnSettings(const std::vector<Unit>& /*units*/, Errors& /*errors*/) {}

}  // namespace lh::bake
