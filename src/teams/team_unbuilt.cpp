// The operations of membership, gifts and the check steps that the polling calls, answering as if there were nothing
// to join, repair or reward: each check finds its data set consistent. This file goes when they are built.

#include "teams/team_manager.h"

namespace lh {

// TODO(teams): check steps, group 2: the checks that repair the shared records replace these.
void TeamManager::CheckTeam() {
  m_teamState->SetState(TeamRequestState::Checked);
}

// TODO(teams): check steps, group 2.
void TeamManager::CheckMembers() {
  m_memberState->SetState(TeamRequestState::Checked);
}

// TODO(teams): check steps, group 2.
void TeamManager::CheckSendTeamMessage() {
  m_sendTeamMessageState->SetState(TeamRequestState::Checked);
}

// TODO(teams): check steps, group 2.
void TeamManager::CheckReceivePersonalMessage() {
  m_receivePersonalMessageState->SetState(TeamRequestState::Checked);
}

// TODO(teams): check steps, group 2.
void TeamManager::CheckSendPersonalMessage() {
  m_sendPersonalMessageState->SetState(TeamRequestState::Checked);
}

// TODO(teams): check steps, group 2.
void TeamManager::CheckReceiveTeamMessage() {
  m_receiveTeamMessageState->SetState(TeamRequestState::Checked);
}

// TODO(teams): check steps, group 2.
void TeamManager::RefreshReplyFailedMessage() {}

// TODO(teams): check steps, group 2.
void TeamManager::ProcessJoinTeam() {
  const Completion told = m_onJoinTeam;
  told(TeamResult::NetworkError);
}

// TODO(teams): check steps, group 2.
void TeamManager::AutoLeaveTeam() {}

// TODO(teams): membership, group 2: no team is listed yet.
void TeamManager::RefreshJoinTeams(Completion onComplete) {
  m_joinTeams.clear();
  if (m_joinTeamsState) {
    m_joinTeamsState->SetState(TeamRequestState::Checked);
  }
  onComplete(TeamResult::Success);
}

// TODO(teams): chat, lives and gifts, group 2.
void TeamManager::ResetMemberHelps() {}

// TODO(teams): chat, lives and gifts, group 2.
void TeamManager::SendBattlePassGift() {}

}  // namespace lh
