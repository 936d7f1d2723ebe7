/*
 * Passes each team command straight to the team or leaderboard manager; the commands on refreshing
 * and joining also close the panel, while the leaderboard choice leaves it open.
 */
#include "devtools/panel/ui_develop.h"
#include "teams/rank/team_rank_manager.h"
#include "teams/team_manager.h"

namespace lh {

void UIDevelop::ResetTeamInterval() {
  TeamManager::Instance->ResetRefreshTime();
  ClosePanel();
}

void UIDevelop::IgnoreTeamInterval(bool ignore) {
  TeamManager::Instance->SetIgnoreRefreshInterval(ignore);
  ClosePanel();
}

void UIDevelop::JoinIgnoreLanguage(bool ignore) {
  TeamManager::Instance->SetJoinIgnoreLanguage(ignore);
  ClosePanel();
}

void UIDevelop::TeamRankLocal(int entry) {
  TeamRankManager::Instance->SetLocalRank(entry);
}

}  // namespace lh
