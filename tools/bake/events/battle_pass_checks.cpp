#include "bake/events/event_settings.h"

namespace lh::bake {

// TODO(events): the two tracks of 30 rewards and the experience tables.
void CheckBattlePassSettings(const std::vector<Unit>& /*units*/, Errors& /*errors*/) {}

}  // namespace lh::bake
