#include "teams/rank/team_rank_manager.h"
#include "teams/team_manager.h"

namespace lh {

// TODO(teams): the developer panel's team controls call these before the service and the boards are in; each group
// deletes its own lines here as it defines them.
void TeamManager::ResetRefreshTime() {}
void TeamManager::SetIgnoreRefreshInterval(bool ignore) {
  m_ignoreRefreshInterval = ignore;
}
void TeamManager::SetJoinIgnoreLanguage(bool ignore) {
  m_joinIgnoreLanguage = ignore;
}
void TeamRankManager::SetLocalRank(int /*index*/) {}

}  // namespace lh
