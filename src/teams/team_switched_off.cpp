#include "teams/rank/team_rank_manager.h"
#include "teams/team_manager.h"

namespace lh {

// TODO(teams): the developer panel's team controls call these before the service and the boards are in; each group
// deletes its own lines here as it defines them.
void TeamRankManager::SetLocalRank(int /*index*/) {}

}  // namespace lh
