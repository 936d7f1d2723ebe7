// Joining a team: at once when it is open, by a request that its leaders answer when it is closed. The answering
// client only rewrites the request; the requester's own client turns an agreed request into its membership.

#include <algorithm>

#include "cloud/rest/cloud_clause.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "shell/data/local_user.h"
#include "teams/team_config.h"
#include "teams/team_manager.h"

namespace lh {

// ---- Joining

void TeamManager::JoinTeam(Completion onComplete) {
  if (!m_currentTeam || m_currentTeam->Id().empty()) {
    onComplete(TeamResult::NetworkError);
    return;
  }
  // A second join while the first is being saved would make a second membership.
  if (m_joinRunning) {
    onComplete(TeamResult::JoinResult);
    return;
  }
  m_joinRunning = true;
  m_joiningTeam = m_currentTeam;
  m_onJoinTeam = {this, [this, onComplete](TeamResult result) {
                    m_joinRunning = false;
                    onComplete(result);
                  }};
  m_hasJoinRequest = true;
  RefreshMembers(m_joiningTeam->Id());
  RefreshSendTeamMessage();
  RefreshReceivePersonalMessage();
}

void TeamManager::ProcessJoinTeam() {
  const Completion onJoin = m_onJoinTeam;
  const std::shared_ptr<TeamInfo> team = std::exchange(m_joiningTeam, nullptr);
  if (!team) {
    onJoin(TeamResult::NetworkError);
    return;
  }
  if (team->memberCount() >= TeamConfig::Instance().teamCapacity) {
    onJoin(TeamResult::TeamFull);
    return;
  }
  for (const std::shared_ptr<TeamMessage>& sent : m_sendTeamMessages) {
    if (sent->teamId() != team->Id() || sent->messageType() != TeamMessageType::RequestJoin) {
      continue;
    }
    if (sent->JoinState() == JoinMessageState::Request) {
      onJoin(TeamResult::JoinResult);
      return;
    }
    if (sent->JoinState() == JoinMessageState::Disagree) {
      onJoin(TeamResult::JoinDisagree);
      return;
    }
    break;
  }
  for (const std::shared_ptr<PersonalMessage>& ban : m_receiveBlackListMessages) {
    if (ban->content() == team->Id()) {
      onJoin(TeamResult::InBlacklist);
      return;
    }
  }
  FindOwnMembership(team, onJoin);
}

void TeamManager::FindOwnMembership(std::shared_ptr<TeamInfo> team, Completion onComplete) {
  // Every membership of the player's, in any team: one whose answer was lost would otherwise become a second.
  QueryOwnMemberships({this, [this, team, onComplete](std::optional<TeamRecords<TeamMember>> mine) {
                         if (!mine) {
                           onComplete(TeamResult::NetworkError);
                           return;
                         }
                         const std::shared_ptr<TeamMember> kept = KeepOneMembership(*mine, team->Id());
                         if (!kept) {
                           JoinWithoutMembership(team, onComplete);
                         } else if (kept->teamId() == team->Id()) {
                           // Already a member, as after a reinstall.
                           TakeMembership(team, kept);
                           ResetRefreshTime();
                           RefreshSendTeamMessage();
                           onComplete(TeamResult::Success);
                         } else {
                           AdoptMembership(kept, onComplete);
                         }
                       }});
}

void TeamManager::JoinWithoutMembership(const std::shared_ptr<TeamInfo>& team, Completion onComplete) {
  if (team->teamType()) {
    CreateMember(team, MemberType::Member, onComplete);
  } else if (m_currentTeam && m_currentTeam->Id() == team->Id()) {
    SendRequestJoinMessage(onComplete);
  } else {
    // The request would go to the team on screen, not the one asked for.
    onComplete(TeamResult::NetworkError);
  }
}

void TeamManager::QueryOwnMemberships(Callback<void(std::optional<TeamRecords<TeamMember>>)> onFound) {
  const std::string account = PlayerAccount();
  if (account.empty()) {
    onFound(std::nullopt);
    return;
  }
  const CloudQuery query(CloudClause::Equals(team_tables::kUserId, account));
  TeamBucket(team_tables::kMembers)
      ->Query(&query, {this, [this, account, onFound](std::shared_ptr<CloudBucket::Objects> found,
                                                      const CloudRequestState& state) {
                         if (!QuerySucceeded(found, state)) {
                           onFound(std::nullopt);
                           return;
                         }
                         TeamRecords<TeamMember> mine;
                         for (const std::shared_ptr<TeamMember>& member : TypedCopies<TeamMember>(*found)) {
                           // An answer may hold what was not asked: only the player's records of a named team count.
                           if (member->userId() == account && !IsBlank(member->teamId()) && !member->Id().empty()) {
                             mine.push_back(member);
                           }
                         }
                         onFound(std::move(mine));
                       }});
}

std::shared_ptr<TeamMember> TeamManager::KeepOneMembership(const TeamRecords<TeamMember>& mine,
                                                           const std::string& preferredTeamId) {
  if (mine.empty()) {
    return nullptr;
  }
  const auto preferred =
      std::find_if(mine.begin(), mine.end(), [&](const auto& member) { return member->teamId() == preferredTeamId; });
  const std::shared_ptr<TeamMember> kept = preferred != mine.end() ? *preferred : mine.front();
  for (const std::shared_ptr<TeamMember>& other : mine) {
    if (other != kept) {
      Log::Warning("Team: a second membership of the player's is deleted");
      DeleteCloudObject(other);
    }
  }
  return kept;
}

void TeamManager::AdoptMembership(const std::shared_ptr<TeamMember>& member, Completion onComplete) {
  const std::string teamId = member->teamId();
  LocalUser::Current().SetTeamId(teamId);
  m_currentMember = member;
  ResetRefreshTime();
  RefreshTeam(teamId, {this, [this, member, onComplete](TeamResult found) {
                         if (found == TeamResult::NotFindTeam) {
                           // The team is gone, and its membership with it.
                           DeleteCloudObject(member);
                         }
                         RequestData();
                         onComplete(found);
                       }});
}

void TeamManager::LookForOwnMembership() {
  m_ownMembershipLooked = true;
  QueryOwnMemberships({this, [this](std::optional<TeamRecords<TeamMember>> mine) {
                         if (!mine) {
                           // Asked again at a later data request.
                           m_ownMembershipLooked = false;
                           return;
                         }
                         const std::string teamId = LocalUser::Current().GetTeamId();
                         const std::shared_ptr<TeamMember> kept = KeepOneMembership(*mine, teamId);
                         if (kept && kept->teamId() != teamId) {
                           AdoptMembership(kept, {});
                         }
                       }});
}

// ---- Join requests

void TeamManager::SendRequestJoinMessage(Completion onComplete) {
  SendTeamMessage(TeamMessageType::RequestJoin, EnumName(JoinMessageState::Request), "",
                  [onComplete](std::shared_ptr<TeamMessage>, TeamResult result) { onComplete(result); });
}

void TeamManager::AgreeJoinMessage(const std::shared_ptr<TeamMessage>& request, Completion onComplete) {
  AnswerJoinMessage(request, JoinMessageState::Agree, std::move(onComplete));
}

void TeamManager::DisagreeJoinMessage(const std::shared_ptr<TeamMessage>& request, Completion onComplete) {
  AnswerJoinMessage(request, JoinMessageState::Disagree, std::move(onComplete));
}

void TeamManager::AnswerJoinMessage(const std::shared_ptr<TeamMessage>& request, JoinMessageState answer,
                                    Completion onComplete) {
  if (!request) {
    onComplete(TeamResult::NetworkError);
    return;
  }
  // The answer alone: the requester's own client makes the membership.
  request->SetJoinState(answer);
  SaveCloudObject(request, onComplete);
  const std::string id = request->Id();
  std::erase_if(m_receiveTeamMessages, [&](const auto& message) { return message == request || message->Id() == id; });
  LowerPendingMessageCount();
}

void TeamManager::CheckJoinMessageState(const std::shared_ptr<TeamMessage>& request) {
  const std::optional<JoinMessageState> state = request->JoinState();
  if (HasTeamId()) {
    if (state == JoinMessageState::Agree || state == JoinMessageState::Request) {
      DeleteCloudObject(request);
      std::erase(m_sendTeamMessages, request);
    }
    return;
  }
  // Each agreed request would otherwise start its own join: one at a time, and the next check finds the rest.
  if (state == JoinMessageState::Agree && !m_joiningByRequest) {
    JoinAgreedTeam(request->teamId());
  }
}

void TeamManager::JoinAgreedTeam(const std::string& teamId) {
  m_joiningByRequest = true;
  RefreshTeam(teamId, {this, [this, teamId](TeamResult found) {
                         // Taken at once: the windows may show another team by the time the members arrive.
                         const std::shared_ptr<TeamInfo> team = m_currentTeam;
                         if (found != TeamResult::Success || !team || team->Id() != teamId || HasTeamId()) {
                           EndAgreedJoin();
                           return;
                         }
                         RefreshMembers(teamId, {this, [this, team](TeamResult fetched) {
                                                   if (fetched != TeamResult::Success) {
                                                     EndAgreedJoin();
                                                     return;
                                                   }
                                                   JoinAgreedTeamWithRoom(team);
                                                 }});
                       }});
}

void TeamManager::JoinAgreedTeamWithRoom(std::shared_ptr<TeamInfo> team) {
  // Counted as the list just fetched gives it, as the member check would.
  team->SetMemberCount(static_cast<int32_t>(m_teamMembers.size()));
  if (HasTeamId() || team->memberCount() >= TeamConfig::Instance().teamCapacity) {
    EndAgreedJoin();
    return;
  }
  CreateMember(team, MemberType::Member, {this, [this](TeamResult) { EndAgreedJoin(); }});
}

}  // namespace lh
