#pragma once

#include "teams/rank/team_rank_manager.h"

namespace lh {

/// What the leaderboards' tests set and read beyond their public operations. One definition for the whole test
/// program: add an accessor here rather than a second probe.
struct TeamRankManagerProbe {
  static bool& IsActive(TeamRankManager& ranks) { return ranks.m_isActive; }
  static TeamRecords<TeamInfo>& TeamWorld(TeamRankManager& ranks) { return ranks.m_teamWorldRank; }
  static TeamRecords<TeamMember>& PlayerWorld(TeamRankManager& ranks) { return ranks.m_playerWorldRank; }
  static TeamRecords<TeamMember>& PlayerLocal(TeamRankManager& ranks) { return ranks.m_playerLocalRank; }
  static int32_t TempLanguage(TeamRankManager& ranks) { return ranks.m_tempLanguage; }
  static std::optional<TeamDataState>& PlayerLocalState(TeamRankManager& ranks) { return ranks.m_playerLocalRankState; }
};

}  // namespace lh
