#pragma once

#include "teams/team_manager.h"

namespace lh {

/// What the team service's tests set and read beyond its public operations. One definition for the whole test
/// program: add an accessor here rather than a second probe.
struct TeamManagerProbe {
  static std::shared_ptr<TeamInfo>& CurrentTeam(TeamManager& teams) { return teams.m_currentTeam; }
  static std::shared_ptr<TeamMember>& CurrentMember(TeamManager& teams) { return teams.m_currentMember; }
  static TeamRecords<TeamMember>& Members(TeamManager& teams) { return teams.m_teamMembers; }
  static TeamRecords<TeamMessage>& Received(TeamManager& teams) { return teams.m_receiveTeamMessages; }
  static TeamRecords<TeamMessage>& Sent(TeamManager& teams) { return teams.m_sendTeamMessages; }
  static TeamRecords<PersonalMessage>& ReceivedLives(TeamManager& teams) { return teams.m_receiveLivesMessages; }
  static TeamRecords<PersonalMessage>& SentPersonal(TeamManager& teams) { return teams.m_sendPersonalMessages; }
  static std::shared_ptr<TeamMessage>& LastLiveMessage(TeamManager& teams) { return teams.m_lastLiveMessage; }
  static DateTime& LastSunday(TeamManager& teams) { return teams.m_lastSunday; }
  static int& PendingMessageCount(TeamManager& teams) { return teams.m_pendingMessageCount; }
  static bool& NeedLeaveTeam(TeamManager& teams) { return teams.m_needLeaveTeam; }
};

}  // namespace lh
