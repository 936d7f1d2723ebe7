#include "teams/rank/team_rank_manager.h"

namespace lh {

// TODO(teams): the developer panel's rank control calls this before the boards are in; the boards' group deletes it.
void TeamRankManager::SetLocalRank(int /*index*/) {}

}  // namespace lh
