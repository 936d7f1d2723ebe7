// The six queries of the team service's data sets, and the switches that reset their pollers.

#include <set>

#include "cloud/rest/cloud_clause.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "teams/team_manager.h"

namespace lh {
namespace {

bool Succeeded(const std::shared_ptr<CloudBucket::Objects>& found, const CloudRequestState& state) {
  return found && state.Result == WebRequestResult::Success;
}

/// A members answer that holds a record of another team, a team id of another kind or the same member twice is no
/// answer to the question asked: taken, it would count the player out of the team.
bool AreMembersOf(const TeamRecords<TeamMember>& members, const std::string& teamId) {
  std::set<std::string> ids;
  std::set<std::string> players;
  for (const std::shared_ptr<TeamMember>& member : members) {
    const Json* team = member->Find(team_tables::kTeamId);
    const bool ofTeam = team && team->is_string() && team->as_string() == teamId;
    if (!ofTeam || !ids.insert(member->Id()).second || !players.insert(member->userId()).second) {
      Log::Warning("Team: a members answer holds a record that is not one of the team's; it is refused");
      return false;
    }
  }
  return true;
}

/// The newest page of the messages that the clause picks: a table of messages only grows, and the game shows the
/// latest.
CloudQuery NewestMessages(const CloudClause& clause) {
  CloudQuery query(clause);
  query.SortByDesc(team_tables::kCreated)
      .Limit(static_cast<int32_t>(kMostMessagesTaken))
      .ReadAtMost(TeamAnswerBytes(kMostMessagesTaken));
  return query;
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
         // An answer that `take` refuses fails as a lost one does, and leaves the data set as it was.
         const TeamResult result = Succeeded(found, state) ? take(*found) : TeamResult::NetworkError;
         if (poller) {
           poller->SetState(result == TeamResult::NetworkError ? TeamRequestState::RequestFail
                                                               : TeamRequestState::RequestSuccess);
         }
         onComplete(result);
       }});
}

void TeamManager::RefreshTeam(const std::string& teamId, Completion onComplete) {
  CloudQuery query(CloudClause::Equals(team_tables::kId, teamId));
  query.ReadAtMost(TeamAnswerBytes(1));
  Fetch(PollerOf(m_teamState), team_tables::kTeams, query,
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
  // A team holds far fewer members than this: a longer answer is read no further.
  CloudQuery query(CloudClause::Equals(team_tables::kTeamId, teamId));
  query.Limit(static_cast<int32_t>(kMostMembersTaken) + 1).ReadAtMost(TeamAnswerBytes(kMostMembersTaken + 1));
  Fetch(PollerOf(m_memberState), team_tables::kMembers, query,
        {this,
         [this, teamId](const CloudBucket::Objects& found) {
           TeamRecords<TeamMember> members = FirstTypedCopies<TeamMember>(found, kMostMembersTaken, "members");
           if (!AreMembersOf(members, teamId)) {
             return TeamResult::NetworkError;
           }
           m_teamMembersCut = found.size() > members.size();
           m_teamMembers = std::move(members);
           m_teamMembersTeamId = teamId;
           return TeamResult::Success;
         }},
        std::move(onComplete));
}

void TeamManager::RefreshReceiveTeamMessage(const std::string& teamId, Completion onComplete) {
  Fetch(PollerOf(m_receiveTeamMessageState), team_tables::kTeamMessages,
        NewestMessages(CloudClause::Equals(team_tables::kTeamId, teamId)),
        {this,
         [this](const CloudBucket::Objects& found) {
           m_receiveTeamMessages = TypedCopies<TeamMessage>(OldestFirst(found));
           return TeamResult::Success;
         }},
        std::move(onComplete));
}

void TeamManager::RefreshSendTeamMessage(Completion onComplete) {
  Fetch(PollerOf(m_sendTeamMessageState), team_tables::kTeamMessages,
        NewestMessages(CloudClause::Equals(team_tables::kUserId, PlayerAccount())),
        {this,
         [this](const CloudBucket::Objects& found) {
           m_sendTeamMessages = TypedCopies<TeamMessage>(OldestFirst(found));
           return TeamResult::Success;
         }},
        std::move(onComplete));
}

void TeamManager::RefreshReceivePersonalMessage(Completion onComplete) {
  Fetch(PollerOf(m_receivePersonalMessageState), team_tables::kPersonalMessages,
        NewestMessages(CloudClause::Equals(team_tables::kAddressee, PlayerAccount())),
        {this,
         [this](const CloudBucket::Objects& found) {
           m_receiveLivesMessages.clear();
           m_receiveBlackListMessages.clear();
           for (const std::shared_ptr<PersonalMessage>& message : TypedCopies<PersonalMessage>(OldestFirst(found))) {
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
        NewestMessages(CloudClause::Equals(team_tables::kUserId, PlayerAccount())),
        {this,
         [this](const CloudBucket::Objects& found) {
           m_sendPersonalMessages = TypedCopies<PersonalMessage>(OldestFirst(found));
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
