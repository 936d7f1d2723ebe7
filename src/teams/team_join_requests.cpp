// Joining a team: at once when it is open, by a request that its leaders answer when it is closed. The answering
// client only rewrites the request; the requester's own client turns an agreed request into its membership.

#include <algorithm>

#include "cloud/rest/cloud_clause.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "shell/data/db.h"
#include "shell/data/local_user.h"
#include "teams/team_config.h"
#include "teams/team_manager.h"

namespace lh {
namespace {

/// A player belongs to one team, as the backend holds; an older game may have left a few more memberships behind.
constexpr int32_t kOwnMembershipsAsked = 5;

/// The player's own membership: named by the player's login name, and made by the player's account.
bool IsMembershipOf(const TeamMember& member, const std::string& account, const std::string& owner) {
  const Json* team = member.Find(team_tables::kTeamId);
  const bool isOwn = !owner.empty() && member.Owner() == owner;
  return isOwn && !member.Id().empty() && member.userId() == account && team && team->is_string() &&
         !IsBlank(team->as_string());
}

/// The player's memberships that an answer lists, each once. Records are the same when their ids are: an answer that
/// lists one record twice, with different keys, or a record that is not the player's, tells nothing.
std::optional<TeamRecords<TeamMember>> OwnMembershipsIn(const TeamRecords<TeamMember>& listed,
                                                        const std::string& account, const std::string& owner) {
  TeamRecords<TeamMember> mine;
  for (const std::shared_ptr<TeamMember>& member : listed) {
    if (!IsMembershipOf(*member, account, owner)) {
      Log::Warning("Team: an answer for the player's memberships lists another record; it is not read");
      return std::nullopt;
    }
    const auto same =
        std::find_if(mine.begin(), mine.end(), [&](const auto& each) { return each->Id() == member->Id(); });
    if (same == mine.end()) {
      mine.push_back(member);
    } else if ((*same)->ClientData() != member->ClientData()) {
      Log::Warning("Team: an answer for the player's memberships lists one record twice, changed; it is not read");
      return std::nullopt;
    }
  }
  return mine;
}

bool AreTeamsAsked(const TeamRecords<TeamInfo>& teams, const std::vector<std::string>& asked) {
  const bool allAsked = std::all_of(teams.begin(), teams.end(), [&](const auto& team) {
    return std::find(asked.begin(), asked.end(), team->Id()) != asked.end();
  });
  if (!allAsked) {
    Log::Warning("Team: an answer for the player's teams lists a team not asked for; it is not read");
  }
  return allAsked;
}

std::shared_ptr<TeamInfo> TeamNamed(const TeamRecords<TeamInfo>& teams, const std::string& id) {
  const auto found = std::find_if(teams.begin(), teams.end(), [&](const auto& team) { return team->Id() == id; });
  return found != teams.end() ? *found : nullptr;
}

/// The first listed among those made first; null for none.
std::shared_ptr<TeamMember> Oldest(const TeamRecords<TeamMember>& members) {
  const auto older = [](const auto& a, const auto& b) { return a->CreateTime() < b->CreateTime(); };
  const auto oldest = std::min_element(members.begin(), members.end(), older);
  return oldest != members.end() ? *oldest : nullptr;
}

/// A membership that this device asked for and heard no answer of.
bool IsUnansweredJoin(const TeamMember& member) {
  return member.memberType() == MemberType::Member && DB::GetString(TeamManager::kUnansweredJoinKey) == member.teamId();
}

}  // namespace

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
  SettleOwnMemberships(team->Id(), {this, [this, team, onComplete](std::optional<OwnMembership> found) {
                                      if (!found) {
                                        onComplete(TeamResult::NetworkError);
                                      } else if (!found->member) {
                                        JoinWithoutMembership(team, onComplete);
                                      } else {
                                        // Already a member, as after a reinstall, or of another team the backend holds.
                                        AdoptMembership(found->team ? found->team : team, found->member, onComplete);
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
  CloudQuery query(CloudClause::Equals(team_tables::kUserId, account));
  query.Limit(kOwnMembershipsAsked);
  TeamBucket(team_tables::kMembers)
      ->Query(&query, {this, [account, owner = PlayerUserId(), onFound](std::shared_ptr<CloudBucket::Objects> found,
                                                                        const CloudRequestState& state) {
                         if (!QuerySucceeded(found, state)) {
                           onFound(std::nullopt);
                           return;
                         }
                         onFound(OwnMembershipsIn(TypedCopies<TeamMember>(*found), account, owner));
                       }});
}

void TeamManager::SettleOwnMemberships(const std::string& preferredTeamId, OwnMembershipCallback onSettled) {
  QueryOwnMemberships({this, [this, preferredTeamId, onSettled](std::optional<TeamRecords<TeamMember>> mine) {
                         if (!mine) {
                           onSettled(std::nullopt);
                         } else if (mine->empty()) {
                           onSettled(OwnMembership{});
                         } else if (mine->size() == 1 && mine->front()->teamId() == preferredTeamId) {
                           // The membership the player has already: nothing is changed, and nothing needs proof.
                           onSettled(OwnMembership{.member = mine->front()});
                         } else {
                           ReadTeamsOf(*mine, preferredTeamId, onSettled);
                         }
                       }});
}

void TeamManager::ReadTeamsOf(const TeamRecords<TeamMember>& mine, const std::string& preferredTeamId,
                              OwnMembershipCallback onSettled) {
  std::vector<std::string> ids;
  for (const std::shared_ptr<TeamMember>& member : mine) {
    if (std::find(ids.begin(), ids.end(), member->teamId()) == ids.end()) {
      ids.push_back(member->teamId());
    }
  }
  CloudQuery query(CloudClause::InWithStringValue(team_tables::kId, ids));
  query.Limit(static_cast<int32_t>(ids.size()));
  TeamBucket(team_tables::kTeams)
      ->Query(&query, {this, [this, mine, ids, preferredTeamId, onSettled](std::shared_ptr<CloudBucket::Objects> found,
                                                                           const CloudRequestState& state) {
                         if (!QuerySucceeded(found, state)) {
                           onSettled(std::nullopt);
                           return;
                         }
                         const TeamRecords<TeamInfo> teams = TypedCopies<TeamInfo>(*found);
                         if (!AreTeamsAsked(teams, ids)) {
                           onSettled(std::nullopt);
                           return;
                         }
                         KeepOneMembership(mine, teams, preferredTeamId, onSettled);
                       }});
}

void TeamManager::KeepOneMembership(const TeamRecords<TeamMember>& mine, const TeamRecords<TeamInfo>& teams,
                                    const std::string& preferredTeamId, OwnMembershipCallback onSettled) {
  // A team that reads as missing says nothing of the records that name it: the backend deletes no team with members.
  TeamRecords<TeamMember> inTeams;
  TeamRecords<TeamMember> inPreferred;
  for (const std::shared_ptr<TeamMember>& member : mine) {
    if (TeamNamed(teams, member->teamId())) {
      inTeams.push_back(member);
    }
    if (TeamNamed(teams, member->teamId()) && member->teamId() == preferredTeamId) {
      inPreferred.push_back(member);
    }
  }
  const std::shared_ptr<TeamMember> kept = Oldest(inPreferred.empty() ? inTeams : inPreferred);
  if (!kept) {
    Log::Warning("Team: the player's memberships name no team that the backend holds; nothing is changed");
    onSettled(std::nullopt);
    return;
  }
  // One at a time: a second one left over is deleted by a later look.
  const auto other = std::find_if(inTeams.begin(), inTeams.end(), [&](const auto& member) { return member != kept; });
  const std::shared_ptr<TeamMember> doomed = other != inTeams.end() ? *other : nullptr;
  const OwnMembership found{.member = kept, .team = TeamNamed(teams, kept->teamId())};
  TeamRecords<TeamMember> acted;
  if (doomed || kept->teamId() != preferredTeamId) {
    acted.push_back(kept);
  }
  if (doomed) {
    acted.push_back(doomed);
  }
  if (acted.empty()) {
    onSettled(found);
    return;
  }
  ConfirmMemberships(acted, {this, [this, found, doomed, onSettled](bool confirmed) {
                               if (!confirmed) {
                                 Log::Warning(
                                     "Team: the player's memberships read one by one are not as listed; nothing is "
                                     "changed");
                                 onSettled(std::nullopt);
                                 return;
                               }
                               if (doomed) {
                                 Log::Warning("Team: a second membership of the player's is deleted");
                                 DeleteCloudObject(doomed);
                               }
                               onSettled(found);
                             }});
}

void TeamManager::ConfirmMemberships(const TeamRecords<TeamMember>& listed, Callback<void(bool)> onConfirmed) {
  // Read by each record's own address, apart from the query that listed them.
  struct Tally {
    size_t waiting = 0;
    bool confirmed = true;
  };
  const auto tally = std::make_shared<Tally>(Tally{.waiting = listed.size()});
  for (const std::shared_ptr<TeamMember>& member : listed) {
    const auto read = TeamBucket(team_tables::kMembers)->CreateNewObj<TeamMember>();
    read->LoadFromJObject(JsonObject{{team_tables::kId, member->Id()}});
    read->Refresh({this, [read, member, tally, onConfirmed](std::shared_ptr<CloudObject> answered,
                                                            const CloudRequestState& state) {
                     const bool same = answered && state.Result == WebRequestResult::Success &&
                                       read->userId() == member->userId() && read->teamId() == member->teamId();
                     tally->confirmed = tally->confirmed && same;
                     if (--tally->waiting == 0) {
                       onConfirmed(tally->confirmed);
                     }
                   }});
  }
}

void TeamManager::AdoptMembership(const std::shared_ptr<TeamInfo>& team, const std::shared_ptr<TeamMember>& member,
                                  Completion onComplete) {
  const bool lostJoin = IsUnansweredJoin(*member);
  TakeMembership(team, member);
  if (lostJoin) {
    // The join whose answer never came: its welcome and reward are given now, once.
    AnnounceJoin(MemberType::Member);
  }
  if (member->memberType() == MemberType::Leader) {
    // A team founded whose answer never came is paid for now, once.
    PayUnpaidFounding(member->teamId());
  }
  ResetRefreshTime();
  RequestData();
  onComplete(TeamResult::Success);
}

void TeamManager::LookForOwnMembership() {
  m_ownMembershipLooked = true;
  const std::string teamId = LocalUser::Current().GetTeamId();
  SettleOwnMemberships(teamId, {this, [this, teamId](std::optional<OwnMembership> found) {
                                  if (!found) {
                                    // Asked again at a later data request.
                                    m_ownMembershipLooked = false;
                                    return;
                                  }
                                  // A join meanwhile decided for itself.
                                  const bool unchanged = LocalUser::Current().GetTeamId() == teamId;
                                  if (found->member && found->team && unchanged && found->member->teamId() != teamId) {
                                    AdoptMembership(found->team, found->member, {});
                                  }
                                  if (unchanged) {
                                    SettleKeptFounding(found->member);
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
