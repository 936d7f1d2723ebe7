#include "bake/events/event_settings.h"

namespace lh::bake {

// TODO(events): the wheel's three tables of eight and the rocket's streaks.
void CheckLuckyDrawAndRocketSettings(const std::vector<Unit>& /*units*/, Errors& /*errors*/) {}

}  // namespace lh::bake
