/*
 * Opens the private state of `TeamManager` to the tests through static accessors, so the class
 * needs no public operations made for them. Most return a reference to the member itself: a test
 * can read it, replace it or fill a list as if an answer had arrived. Nothing is checked or told
 * on the way, so a test that plants records also sets the matching poller's state or runs the
 * check itself.
 */
#pragma once

#include "teams/team_manager.h"

namespace lh {

/// What the team service's tests set and read beyond its public operations. One definition for the whole test
/// program: add an accessor here rather than a second probe.
struct TeamManagerProbe {
  // A reference to the service's own pointer, not a copy: one that is kept follows later changes
  // of the current team. Copy the `shared_ptr` to hold on to the record of this moment.
  static std::shared_ptr<TeamInfo>& CurrentTeam(TeamManager& teams) { return teams.m_currentTeam; }
  static std::shared_ptr<TeamMember>& CurrentMember(TeamManager& teams) { return teams.m_currentMember; }
  static TeamRecords<TeamMember>& Members(TeamManager& teams) { return teams.m_teamMembers; }
  static TeamRecords<TeamMessage>& Received(TeamManager& teams) { return teams.m_receiveTeamMessages; }
  static TeamRecords<TeamMessage>& Sent(TeamManager& teams) { return teams.m_sendTeamMessages; }
  static TeamRecords<PersonalMessage>& ReceivedLives(TeamManager& teams) { return teams.m_receiveLivesMessages; }
  static TeamRecords<PersonalMessage>& SentPersonal(TeamManager& teams) { return teams.m_sendPersonalMessages; }
  static TeamRecords<PersonalMessage>& SendingPersonal(TeamManager& teams) { return teams.m_sendingPersonalMessage; }
  static std::shared_ptr<TeamMessage>& LastLiveMessage(TeamManager& teams) { return teams.m_lastLiveMessage; }
  static DateTime& LastSunday(TeamManager& teams) { return teams.m_lastSunday; }
  static int& PendingMessageCount(TeamManager& teams) { return teams.m_pendingMessageCount; }
  static bool& NeedLeaveTeam(TeamManager& teams) { return teams.m_needLeaveTeam; }
  static bool& HasJoinRequest(TeamManager& teams) { return teams.m_hasJoinRequest; }
  static TeamManager::Completion& OnJoinTeam(TeamManager& teams) { return teams.m_onJoinTeam; }
  // Returned by value, so tests can read it but not force it.
  static bool AllDataChecked(TeamManager& teams) { return teams.m_allDataChecked; }
  static bool& OwnMembershipLooked(TeamManager& teams) { return teams.m_ownMembershipLooked; }
  static bool& UnansweredLivesLooked(TeamManager& teams) { return teams.m_unansweredLivesLooked; }
  static OrderedSet<std::string>& LivesCountsWriting(TeamManager& teams) { return teams.m_livesCountsWriting; }
  // Const, so entries come in through `AddReplyFailedMessage` as they do in play.
  static const OrderedSet<std::string>& ReplyFailed(TeamManager& teams) { return teams.m_replyFailedMessage; }
  static TeamRecords<PersonalMessage>& ReceivedBlacklist(TeamManager& teams) {
    return teams.m_receiveBlackListMessages;
  }
  static const std::string& MembersTeamId(TeamManager& teams) { return teams.m_teamMembersTeamId; }

  // The pollers, once `InitData` has made them.
  static TeamDataState& TeamState(TeamManager& teams) { return *teams.m_teamState; }
  // Returns the live poller, so `SetState` on it also runs the callback the service gave it. The
  // pointer is dereferenced here, so the service must have been started first, as the fixture's
  // constructor does.
  static TeamDataState& MemberState(TeamManager& teams) { return *teams.m_memberState; }
  static TeamDataState& ReceiveTeamMessageState(TeamManager& teams) { return *teams.m_receiveTeamMessageState; }
  static TeamDataState& ReceivePersonalMessageState(TeamManager& teams) { return *teams.m_receivePersonalMessageState; }
  static TeamDataState& SendTeamMessageState(TeamManager& teams) { return *teams.m_sendTeamMessageState; }
  static TeamDataState& SendPersonalMessageState(TeamManager& teams) { return *teams.m_sendPersonalMessageState; }
  static TeamDataState& JoinTeamsState(TeamManager& teams) { return *teams.m_joinTeamsState; }
};

}  // namespace lh
