// The six queries of the team service's data sets, and the switches that reset their pollers.

#include "cloud/rest/cloud_clause.h"
#include "teams/team_manager.h"

namespace lh {
namespace {

bool Succeeded(const std::shared_ptr<CloudBucket::Objects>& found, const CloudRequestState& state) {
  return found && state.Result == WebRequestResult::Success;
}

/// Null before `InitData` has made the pollers: a window's refresh then moves none.
TeamDataState* PollerOf(std::optional<TeamDataState>& poller) {
  return poller ? &*poller : nullptr;
}

}  // namespace

void TeamManager::Fetch(TeamDataState* poller, const char* table, const CloudQuery& query, TakeAnswer take,
                        Completion onComplete) {
  if (poller) {
    poller->SetState(TeamRequestState::Requesting);
  }
  TeamBucket(table)->Query(
      &query,
      {this, [poller, take, onComplete](std::shared_ptr<CloudBucket::Objects> found, const CloudRequestState& state) {
         const bool succeeded = Succeeded(found, state);
         if (poller) {
           poller->SetState(succeeded ? TeamRequestState::RequestSuccess : TeamRequestState::RequestFail);
         }
         onComplete(succeeded ? take(*found) : TeamResult::NetworkError);
       }});
}

void TeamManager::RefreshTeam(const std::string& teamId, Completion onComplete) {
  Fetch(PollerOf(m_teamState), team_tables::kTeams, CloudQuery(CloudClause::Equals(team_tables::kId, teamId)),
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
  Fetch(PollerOf(m_memberState), team_tables::kMembers, CloudQuery(CloudClause::Equals(team_tables::kTeamId, teamId)),
        {this,
         [this, teamId](const CloudBucket::Objects& found) {
           m_teamMembers = TypedCopies<TeamMember>(found);
           m_teamMembersTeamId = teamId;
           return TeamResult::Success;
         }},
        std::move(onComplete));
}

void TeamManager::RefreshReceiveTeamMessage(const std::string& teamId, Completion onComplete) {
  Fetch(PollerOf(m_receiveTeamMessageState), team_tables::kTeamMessages,
        CloudQuery(CloudClause::Equals(team_tables::kTeamId, teamId)),
        {this,
         [this](const CloudBucket::Objects& found) {
           m_receiveTeamMessages = TypedCopies<TeamMessage>(found);
           return TeamResult::Success;
         }},
        std::move(onComplete));
}

void TeamManager::RefreshSendTeamMessage(Completion onComplete) {
  Fetch(PollerOf(m_sendTeamMessageState), team_tables::kTeamMessages,
        CloudQuery(CloudClause::Equals(team_tables::kUserId, PlayerAccount())),
        {this,
         [this](const CloudBucket::Objects& found) {
           m_sendTeamMessages = TypedCopies<TeamMessage>(found);
           return TeamResult::Success;
         }},
        std::move(onComplete));
}

void TeamManager::RefreshReceivePersonalMessage(Completion onComplete) {
  Fetch(PollerOf(m_receivePersonalMessageState), team_tables::kPersonalMessages,
        CloudQuery(CloudClause::Equals(team_tables::kAddressee, PlayerAccount())),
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
  Fetch(PollerOf(m_sendPersonalMessageState), team_tables::kPersonalMessages,
        CloudQuery(CloudClause::Equals(team_tables::kUserId, PlayerAccount())),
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
