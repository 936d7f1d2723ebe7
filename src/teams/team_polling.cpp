// The six queries of the team service's data sets, and the switches that reset their pollers.

#include "cloud/rest/cloud_clause.h"
#include "teams/team_manager.h"

namespace lh {
namespace {

bool Succeeded(const std::shared_ptr<CloudBucket::Objects>& found, const CloudRequestState& state) {
  return found && state.Result == WebRequestResult::Success;
}

}  // namespace

void TeamManager::Fetch(std::optional<TeamDataState>& poller, const char* table, const CloudClause& clause,
                        TakeAnswer take, Completion onComplete) {
  if (poller) {
    poller->SetState(TeamRequestState::Requesting);
  }
  const CloudQuery query(clause);
  TeamBucket(table)->Query(&query, {this, [this, &poller, take, onComplete](std::shared_ptr<CloudBucket::Objects> found,
                                                                            const CloudRequestState& state) {
                                      if (!Succeeded(found, state)) {
                                        if (poller) {
                                          poller->SetState(TeamRequestState::RequestFail);
                                        }
                                        onComplete(TeamResult::NetworkError);
                                        return;
                                      }
                                      if (poller) {
                                        poller->SetState(TeamRequestState::RequestSuccess);
                                      }
                                      onComplete(take(*found));
                                    }});
}

void TeamManager::RefreshTeam(const std::string& teamId, Completion onComplete) {
  Fetch(m_teamState, team_tables::kTeams, CloudClause::Equals(team_tables::kId, teamId),
        {this,
         [this](const CloudBucket::Objects& found) {
           const TeamRecords<TeamInfo> teams = TypedCopies<TeamInfo>(found);
           if (teams.empty()) {
             return TeamResult::NotFindTeam;
           }
           m_currentTeam = teams.front();
           return TeamResult::Success;
         }},
        std::move(onComplete));
}

void TeamManager::RefreshMembers(const std::string& teamId, Completion onComplete) {
  Fetch(m_memberState, team_tables::kMembers, CloudClause::Equals(team_tables::kTeamId, teamId),
        {this,
         [this, teamId](const CloudBucket::Objects& found) {
           m_teamMembers = TypedCopies<TeamMember>(found);
           m_teamMembersTeamId = teamId;
           return TeamResult::Success;
         }},
        std::move(onComplete));
}

void TeamManager::RefreshReceiveTeamMessage(const std::string& teamId, Completion onComplete) {
  Fetch(m_receiveTeamMessageState, team_tables::kTeamMessages, CloudClause::Equals(team_tables::kTeamId, teamId),
        {this,
         [this](const CloudBucket::Objects& found) {
           m_receiveTeamMessages = TypedCopies<TeamMessage>(found);
           return TeamResult::Success;
         }},
        std::move(onComplete));
}

void TeamManager::RefreshSendTeamMessage(Completion onComplete) {
  Fetch(m_sendTeamMessageState, team_tables::kTeamMessages, CloudClause::Equals(team_tables::kUserId, PlayerAccount()),
        {this,
         [this](const CloudBucket::Objects& found) {
           m_sendTeamMessages = TypedCopies<TeamMessage>(found);
           return TeamResult::Success;
         }},
        std::move(onComplete));
}

void TeamManager::RefreshReceivePersonalMessage(Completion onComplete) {
  Fetch(m_receivePersonalMessageState, team_tables::kPersonalMessages,
        CloudClause::Equals(team_tables::kAddressee, PlayerAccount()),
        {this,
         [this](const CloudBucket::Objects& found) {
           m_receiveLivesMessages.clear();
           m_receiveBlackListMessages.clear();
           for (const std::shared_ptr<PersonalMessage>& message : TypedCopies<PersonalMessage>(found)) {
             if (message->messageType() == PersonalMessageType::GiveLives) {
               m_receiveLivesMessages.push_back(message);
             } else if (message->messageType() == PersonalMessageType::Blacklist) {
               m_receiveBlackListMessages.push_back(message);
             }
           }
           return TeamResult::Success;
         }},
        std::move(onComplete));
}

void TeamManager::RefreshSendPersonalMessage(Completion onComplete) {
  Fetch(m_sendPersonalMessageState, team_tables::kPersonalMessages,
        CloudClause::Equals(team_tables::kUserId, PlayerAccount()),
        {this,
         [this](const CloudBucket::Objects& found) {
           m_sendPersonalMessages = TypedCopies<PersonalMessage>(found);
           return TeamResult::Success;
         }},
        std::move(onComplete));
}

void TeamManager::SetCurrentTeam(std::shared_ptr<TeamInfo> team) {
  m_currentTeam = std::move(team);
}

// ---- The developer's switches

void TeamManager::ResetRefreshTime() {
  for (TeamDataState* poller : Pollers()) {
    poller->ResetRefreshTime();
    poller->ResetState();
  }
}

void TeamManager::SetIgnoreRefreshInterval(bool ignore) {
  m_ignoreRefreshInterval = ignore;
  for (TeamDataState* poller : Pollers()) {
    poller->SetIgnoreInterval(ignore);
  }
}

void TeamManager::SetJoinIgnoreLanguage(bool ignore) {
  m_joinIgnoreLanguage = ignore;
  if (m_joinTeamsState) {
    m_joinTeamsState->ResetRefreshTime();
    m_joinTeamsState->ResetState();
  }
}

}  // namespace lh
