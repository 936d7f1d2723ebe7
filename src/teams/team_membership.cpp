// Founding, finding, leaving and running a team: the membership operations of the team service. The service checks no
// role itself (the windows offer each action only to whom may take it, and the backend refuses the rest); every write
// here is one the player's own account may make.

#include <algorithm>

#include "cloud/filter_word.h"
#include "cloud/rest/cloud_clause.h"
#include "contract/team_limits.h"
#include "events/battle_pass/battle_pass_manager.h"
#include "platform/core/json_record.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/text.h"
#include "shell/analytics/ga.h"
#include "shell/data/db.h"
#include "shell/data/local_user.h"
#include "teams/team_config.h"
#include "teams/team_manager.h"

namespace lh {
namespace {

int NextLevel() {
  return LocalUser::Current().AvailabeStage;
}

bool IsWrongName(const std::string& name) {
  const int length = Utf16Length(name);
  return IsBlank(name) || length < team_limits::kTeamNameMin || length > team_limits::kTeamNameMax;
}

/// The teams a player may join or find: room left, and an entry level below the player's next level.
std::vector<CloudClause> OpenToPlayer() {
  return {CloudClause::LessThan(team_tables::kMemberCount, TeamConfig::Instance().teamCapacity),
          CloudClause::LessThan(team_tables::kRequiredLevel, NextLevel())};
}

CloudClause JoinableClause(bool ignoreLanguage) {
  std::vector<CloudClause> clauses;
  if (!ignoreLanguage) {
    clauses.push_back(CloudClause::Equals(team_tables::kLanguage, TeamManager::GetTeamLanguage()));
  }
  for (const CloudClause& clause : OpenToPlayer()) {
    clauses.push_back(clause);
  }
  return CloudClause::And(clauses);
}

/// "L/O": a page of L teams from offset O, a random window when more teams match than a page holds.
std::string JoinPaginationKey(int32_t pageLength, int32_t matching) {
  const int32_t offset = pageLength < matching ? Random::Range(0, matching - pageLength + 2) : 0;
  return std::to_string(pageLength) + "/" + std::to_string(offset);
}

/// The teams of one name that the query for a kept founding lists at most: a player founds a name once or twice.
constexpr int32_t kFoundingsAsked = 5;

/// A founding sent and not settled: the team's name, its id once the backend has named it, and the price the player
/// agreed to. Kept from the frame that sends the team's save until the founder's membership holds, or the backend is
/// seen to hold no such team, so that a founding whose answer was lost is finished rather than made a second time.
struct UnsettledFounding {
  std::string Team;
  std::string Name;
  int32_t Price = 0;

  LH_JSON_FIELDS(Team, Name, Price);
};

std::optional<UnsettledFounding> KeptFounding() {
  return TryFromJsonText<UnsettledFounding>(DB::GetString(TeamManager::kUnpaidFoundingKey));
}

void KeepFounding(const UnsettledFounding& founding) {
  DB::SetString(TeamManager::kUnpaidFoundingKey, ToJsonText(founding));
}

void ForgetFounding() {
  DB::DeleteKey(TeamManager::kUnpaidFoundingKey);
}

/// The price of that team's founding when it is not paid yet, which it is from now on.
std::optional<int32_t> TakeUnpaidFounding(const std::string& teamId) {
  const std::optional<UnsettledFounding> unpaid = KeptFounding();
  if (!unpaid || unpaid->Team != teamId) {
    return std::nullopt;
  }
  ForgetFounding();
  return unpaid->Price;
}

/// The kept founding's team: by its id once the backend has named it, else among the player's own teams of its name.
CloudQuery FoundingQuery(const UnsettledFounding& kept, const std::string& owner) {
  if (!kept.Team.empty()) {
    return CloudQuery(CloudClause::Equals(team_tables::kId, kept.Team));
  }
  return CloudQuery(CloudClause::And(
      {CloudClause::Equals(team_tables::kOwner, owner), CloudClause::Equals(team_tables::kTeamName, kept.Name)}));
}

/// The kept founding's team among those an answer lists, the first made; null when none is. Nothing when the answer
/// lists a team that was not asked for.
std::optional<std::shared_ptr<TeamInfo>> FoundingTeamIn(const TeamRecords<TeamInfo>& listed,
                                                        const UnsettledFounding& kept, const std::string& owner) {
  std::shared_ptr<TeamInfo> first;
  for (const std::shared_ptr<TeamInfo>& team : listed) {
    const bool isAsked =
        team->Owner() == owner && (kept.Team.empty() ? team->teamName() == kept.Name : team->Id() == kept.Team);
    if (!isAsked) {
      Log::Warning("Team: an answer for the player's founding lists another team; it is not read");
      return std::nullopt;
    }
    // Found by its name alone, a team of the player's with members is one founded and left before.
    const bool isFounding = !kept.Team.empty() || team->memberCount() == 0;
    if (isFounding && (!first || team->CreateTime() < first->CreateTime())) {
      first = team;
    }
  }
  return first;
}

TeamRecords<TeamInfo> FirstTeams(const CloudBucket::Objects& found) {
  return FirstTypedCopies<TeamInfo>(found, static_cast<size_t>(std::max(TeamConfig::Instance().teamListLength, 0)),
                                    "teams");
}

}  // namespace

// ---- Helpers shared by the operations

bool TeamManager::QuerySucceeded(const std::shared_ptr<CloudBucket::Objects>& found, const CloudRequestState& state) {
  return found && state.Result == WebRequestResult::Success;
}

bool TeamManager::HasBattlePassTicket() {
  return BattlePassManager::instance && BattlePassManager::instance->CurrentData().paid;
}

std::string TeamManager::PortraitText() {
  return std::to_string(DB::GetInt(kUserPortraitKey, kDefaultUserPortrait));
}

void TeamManager::SortMembersByLevel() {
  std::stable_sort(m_teamMembers.begin(), m_teamMembers.end(),
                   [](const auto& a, const auto& b) { return a->userLevel() > b->userLevel(); });
}

bool TeamManager::IsCleanText(const std::string& text) {
  // `FilterWord` says true for a clean text; without its list every text passes, as it does itself.
  return !FilterWord::Instance || FilterWord::Instance->IsIllegal(text);
}

bool TeamManager::IsPlayer(const CloudObject& record) const {
  return IsPlayersRecord(record, record.Get<std::string>(team_tables::kUserId));
}

bool TeamManager::IsPlayersTeam(const std::shared_ptr<TeamInfo>& team) const {
  return team && !team->Id().empty() && team->Id() == LocalUser::Current().GetTeamId();
}

void TeamManager::LowerPendingMessageCount() {
  m_pendingMessageCount = std::max(0, m_pendingMessageCount - 1);
}

// ---- Finding teams

void TeamManager::RefreshJoinTeams(Completion onComplete) {
  if (m_joinTeamsState) {
    m_joinTeamsState->SetState(TeamRequestState::Requesting);
  }
  CloudQuery count(JoinableClause(m_joinIgnoreLanguage));
  // A count's answer holds no record at all.
  count.ReadAtMost(TeamAnswerBytes(0));
  TeamBucket(team_tables::kTeams)
      ->Count(&count, {this, [this, onComplete](int32_t matching, const CloudRequestState& state) {
                         if (state.Result != WebRequestResult::Success) {
                           FailJoinTeams(onComplete);
                           return;
                         }
                         CountJoinTeams(matching, onComplete);
                       }});
}

void TeamManager::CountJoinTeams(int32_t matching, Completion onComplete) {
  const int32_t pageLength = TeamConfig::Instance().teamListLength;
  CloudQuery query(JoinableClause(m_joinIgnoreLanguage));
  query.Limit(pageLength).SetNextPaginationKey(JoinPaginationKey(pageLength, matching));
  query.ReadAtMost(TeamAnswerBytes(static_cast<size_t>(pageLength)));
  TeamBucket(team_tables::kTeams)
      ->Query(&query,
              {this, [this, onComplete](std::shared_ptr<CloudBucket::Objects> found, const CloudRequestState& state) {
                 if (!QuerySucceeded(found, state)) {
                   FailJoinTeams(onComplete);
                   return;
                 }
                 // The list needs no check of its own.
                 if (m_joinTeamsState) {
                   m_joinTeamsState->SetState(TeamRequestState::Checked);
                 }
                 m_joinTeams = FirstTeams(*found);
                 onComplete(TeamResult::Success);
               }});
}

void TeamManager::FailJoinTeams(const Completion& onComplete) {
  if (m_joinTeamsState) {
    m_joinTeamsState->SetState(TeamRequestState::RequestFail);
  }
  onComplete(TeamResult::NetworkError);
}

void TeamManager::RefreshSearchTeams(const std::string& teamName, Completion onComplete) {
  std::vector<CloudClause> clauses = OpenToPlayer();
  clauses.push_back(CloudClause::Equals(team_tables::kTeamName, teamName));
  const CloudQuery query(CloudClause::And(clauses));
  TeamBucket(team_tables::kTeams)
      ->Query(&query,
              {this, [this, onComplete](std::shared_ptr<CloudBucket::Objects> found, const CloudRequestState& state) {
                 if (!QuerySucceeded(found, state)) {
                   onComplete(TeamResult::NetworkError);
                   return;
                 }
                 m_searchTeams = FirstTeams(*found);
                 onComplete(TeamResult::Success);
               }});
}

// ---- Founding a team and becoming a member

void TeamManager::CreateTeam(std::shared_ptr<TeamInfo> form, Completion onComplete) {
  const int32_t price = TeamConfig::Instance().createTeamPrice;
  if (!form || IsWrongName(form->teamName())) {
    onComplete(TeamResult::WrongName);
    return;
  }
  if (!IsCleanText(form->teamName()) || !IsCleanText(form->description())) {
    onComplete(TeamResult::IllegalWord);
    return;
  }
  if (LocalUser::Current().Money < price) {
    onComplete(TeamResult::MoneyNotEnough);
    return;
  }
  // Two at once, or one beside the look for an earlier one, could each make a team.
  if (m_foundingRunning) {
    onComplete(TeamResult::NetworkError);
    return;
  }
  m_foundingRunning = true;
  const Completion done = {this, [this, onComplete](TeamResult result) {
                             m_foundingRunning = false;
                             onComplete(result);
                           }};
  // An earlier try whose answer was lost may have stored its team: that one is finished, and no second is made.
  FindKeptFounding({this, [this, form, price, done](std::optional<std::shared_ptr<TeamInfo>> kept) {
                      if (!kept) {
                        done(TeamResult::NetworkError);
                      } else if (*kept) {
                        FinishFounding(*kept, done);
                      } else {
                        FoundTeam(form, price, done);
                      }
                    }});
}

void TeamManager::FoundTeam(const std::shared_ptr<TeamInfo>& form, int32_t price, Completion onComplete) {
  const auto team = TeamBucket(team_tables::kTeams)->CreateNewObj<TeamInfo>();
  team->SetTeamLogo(form->teamLogo());
  team->SetTeamName(form->teamName());
  team->SetDescription(form->description());
  team->SetTeamType(form->teamType());
  team->SetRequiredLevel(form->requiredLevel());
  team->SetLanguage(GetTeamLanguage());
  // The gems go only once the founder leads the team, also when that is found at a later start.
  KeepFounding({.Name = team->teamName(), .Price = price});
  SaveCloudObject(team, {this, [this, team, onComplete](TeamResult saved) {
                           if (saved != TeamResult::Success) {
                             FindLostFounding(onComplete);
                             return;
                           }
                           m_currentTeam = TypedCopy<TeamInfo>(*team);
                           FinishFounding(m_currentTeam, onComplete);
                         }});
}

void TeamManager::FindLostFounding(Completion onComplete) {
  FindKeptFounding({this, [this, onComplete](std::optional<std::shared_ptr<TeamInfo>> stored) {
                      if (stored && *stored) {
                        FinishFounding(*stored, onComplete);
                        return;
                      }
                      // Still kept: a save on its way may be stored yet, and the next try or start looks again.
                      onComplete(TeamResult::NetworkError);
                    }});
}

void TeamManager::FindKeptFounding(FoundFounding onFound) {
  const std::optional<UnsettledFounding> kept = KeptFounding();
  if (!kept) {
    onFound(nullptr);
    return;
  }
  const std::string owner = PlayerUserId();
  if (owner.empty()) {
    onFound(std::nullopt);
    return;
  }
  CloudQuery query = FoundingQuery(*kept, owner);
  query.Limit(kFoundingsAsked);
  TeamBucket(team_tables::kTeams)
      ->Query(&query, {this, [kept = *kept, owner, onFound](std::shared_ptr<CloudBucket::Objects> found,
                                                            const CloudRequestState& state) {
                         if (!QuerySucceeded(found, state)) {
                           onFound(std::nullopt);
                           return;
                         }
                         onFound(FoundingTeamIn(TypedCopies<TeamInfo>(*found), kept, owner));
                       }});
}

void TeamManager::FinishFounding(const std::shared_ptr<TeamInfo>& team, Completion onComplete) {
  if (std::optional<UnsettledFounding> kept = KeptFounding()) {
    kept->Team = team->Id();
    KeepFounding(*kept);
  }
  CreateMember(team, MemberType::Leader, {this, [teamId = team->Id(), onComplete](TeamResult made) {
                                            if (made == TeamResult::Success) {
                                              PayUnpaidFounding(teamId);
                                            }
                                            onComplete(made);
                                          }});
}

void TeamManager::SettleKeptFounding(const std::shared_ptr<TeamMember>& membership) {
  const std::optional<UnsettledFounding> kept = KeptFounding();
  if (!kept || m_foundingRunning) {
    return;
  }
  if (membership && membership->teamId() == kept->Team) {
    // The founding holds: the player leads its team.
    PayUnpaidFounding(kept->Team);
    return;
  }
  m_foundingRunning = true;
  const bool inAnotherTeam = membership != nullptr;
  FindKeptFounding({this, [this, inAnotherTeam](std::optional<std::shared_ptr<TeamInfo>> stored) {
                      m_foundingRunning = false;
                      if (!stored) {
                        // Looked for again, with the memberships, at a later data request.
                        m_ownMembershipLooked = false;
                      } else if (!*stored) {
                        ForgetFounding();
                      } else if (inAnotherTeam) {
                        LetGoOfFounding(*stored);
                      } else {
                        m_foundingRunning = true;
                        FinishFounding(*stored, {this, [this](TeamResult) { m_foundingRunning = false; }});
                      }
                    }});
}

void TeamManager::LetGoOfFounding(const std::shared_ptr<TeamInfo>& team) {
  if (team->memberCount() > 0) {
    ForgetFounding();
    return;
  }
  // The player joined another team meanwhile: the one founded, which nobody else may join before its leader, goes.
  DeleteCloudObject(team, {this, [](TeamResult deleted) {
                             if (deleted == TeamResult::Success) {
                               ForgetFounding();
                             }
                           }});
}

void TeamManager::CreateMember(std::shared_ptr<TeamInfo> team, MemberType type, Completion onComplete) {
  if (!team || team->Id().empty()) {
    onComplete(TeamResult::NetworkError);
    return;
  }
  if (type == MemberType::Member) {
    DB::SetString(kUnansweredJoinKey, team->Id());
  }
  const auto member = TeamBucket(team_tables::kMembers)->CreateNewObj<TeamMember>();
  member->SetMemberType(type);
  member->SetTeamId(team->Id());
  member->SetUserId(PlayerAccount());
  member->SetUserName(LocalUser::Current().NickName);
  member->SetUserLevel(NextLevel());
  member->SetHasTicket(HasBattlePassTicket());
  member->SetLanguage(team->language());
  member->SetUserHead(PortraitText());
  SaveCloudObject(member, {this, [this, team, type, member, onComplete](TeamResult saved) {
                             if (saved != TeamResult::Success) {
                               FindCreatedMember(team, type, onComplete);
                               return;
                             }
                             TakeMembership(team, TypedCopy<TeamMember>(*member));
                             WelcomeMember(team, type);
                             onComplete(TeamResult::Success);
                           }});
}

void TeamManager::FindCreatedMember(const std::shared_ptr<TeamInfo>& team, MemberType type, Completion onComplete) {
  QueryOwnMemberships({this, [this, team, type, onComplete](std::optional<TeamRecords<TeamMember>> mine) {
                         const auto ofTeam = [&](const auto& member) { return member->teamId() == team->Id(); };
                         const auto made = mine ? std::find_if(mine->begin(), mine->end(), ofTeam)
                                                : TeamRecords<TeamMember>::iterator();
                         if (!mine || made == mine->end()) {
                           onComplete(TeamResult::NetworkError);
                           return;
                         }
                         // Paid for only once it reads as stored by its own address too.
                         ConfirmMemberships({*made},
                                            {this, [this, team, type, member = *made, onComplete](bool stored) {
                                               if (!stored) {
                                                 onComplete(TeamResult::NetworkError);
                                                 return;
                                               }
                                               TakeMembership(team, member);
                                               WelcomeMember(team, type);
                                               onComplete(TeamResult::Success);
                                             }});
                       }});
}

void TeamManager::TakeMembership(const std::shared_ptr<TeamInfo>& team, std::shared_ptr<TeamMember> member) {
  LocalUser::Current().SetTeamId(team->Id());
  // The team joined is the player's now, whatever the windows looked at while the membership was saved.
  m_currentTeam = team;
  if (m_teamMembersTeamId != team->Id()) {
    m_teamMembers.clear();
  }
  m_currentMember = std::move(member);
  DB::DeleteKey(kUnansweredJoinKey);
}

void TeamManager::WelcomeMember(const std::shared_ptr<TeamInfo>& team, MemberType type) {
  m_teamMembers.push_back(m_currentMember);
  SortMembersByLevel();
  team->SetMemberCount(team->memberCount() + 1);
  SaveCloudObject(team);
  AnnounceJoin(type);
  ResetRefreshTime();
  RefreshSendTeamMessage();
}

void TeamManager::AnnounceJoin(MemberType type) {
  if (type == MemberType::Member) {
    SendTeamMessage(TeamMessageType::JoinTip, "", "");
    GrantJoinReward();
  }
  GA::OnceOnlyEvent("Team_FirstJoin");
}

void TeamManager::PayUnpaidFounding(const std::string& teamId) {
  const std::optional<int32_t> price = TakeUnpaidFounding(teamId);
  if (!price) {
    return;
  }
  LocalUser::Current().UseMoney(*price, "CreateTeam");
  LocalUser::Current().RefreshUseMoney(*price);
  GA::LogEvent("Team_Create");
}

void TeamManager::GrantJoinReward() {
  const CommonReward& reward = TeamConfig::Instance().joinReward;
  if (m_hasJoinReward || reward.count <= 0) {
    return;
  }
  reward.Accept("Team_JoinReward");
  SetHasJoinReward(true);
}

// ---- Leaving

void TeamManager::LeaveTeam(Completion onComplete) {
  const std::shared_ptr<TeamInfo> team = m_currentTeam;
  const std::shared_ptr<TeamMember> member = m_currentMember;
  // Without the membership found there is nothing to delete, and no team to tell.
  if (!team || team->Id().empty() || !member || member->Id().empty()) {
    onComplete(TeamResult::NetworkError);
    return;
  }
  DeleteCloudObject(member, {this, [this, team, member, onComplete](TeamResult deleted) {
                               if (deleted != TeamResult::Success) {
                                 onComplete(deleted);
                                 return;
                               }
                               AfterLeaving(team, member, onComplete);
                             }});
}

void TeamManager::AfterLeaving(std::shared_ptr<TeamInfo> team, std::shared_ptr<TeamMember> member,
                               Completion onComplete) {
  if (m_currentTeam == team) {
    SendTeamMessage(TeamMessageType::LeaveTip, "", "");
  }
  LocalUser::Current().SetTeamId("");
  const bool wasLeader = member->memberType() == MemberType::Leader;
  RefreshMembers(team->Id(), {this, [this, team, leftId = member->Id(), wasLeader, onComplete](TeamResult fetched) {
                                if (fetched != TeamResult::Success) {
                                  onComplete(fetched);
                                  return;
                                }
                                ResetRefreshTime();
                                GA::LogEvent("Team_Quit");
                                HandOverTeam(team, leftId, wasLeader, onComplete);
                              }});
}

void TeamManager::HandOverTeam(std::shared_ptr<TeamInfo> team, const std::string& leftId, bool wasLeader,
                               Completion onComplete) {
  TeamRecords<TeamMember> staying;
  for (const std::shared_ptr<TeamMember>& each : m_teamMembers) {
    if (each->Id() != leftId) {
      staying.push_back(each);
    }
  }
  if (staying.empty()) {
    DeleteCloudObject(team, onComplete);
    return;
  }
  if (!wasLeader) {
    onComplete(TeamResult::Success);
    return;
  }
  const auto coLeader = std::find_if(staying.begin(), staying.end(),
                                     [](const auto& each) { return each->memberType() == MemberType::CoLeader; });
  const std::shared_ptr<TeamMember> successor = coLeader != staying.end() ? *coLeader : staying.front();
  successor->SetMemberType(MemberType::Leader);
  SaveCloudObject(successor, onComplete);
}

// ---- Running a team

void TeamManager::SaveTeamInfo(std::shared_ptr<TeamInfo> edited, Completion onComplete) {
  if (!m_currentTeam || !edited) {
    onComplete(TeamResult::NetworkError);
    return;
  }
  if (edited->description() == m_currentTeam->description() && edited->teamType() == m_currentTeam->teamType() &&
      edited->requiredLevel() == m_currentTeam->requiredLevel()) {
    onComplete(TeamResult::Success);
    return;
  }
  if (!IsCleanText(edited->teamName()) || !IsCleanText(edited->description())) {
    onComplete(TeamResult::IllegalWord);
    return;
  }
  const auto team = TypedCopy<TeamInfo>(*m_currentTeam);
  team->LoadFromJObject(edited->ClientData());
  if (team->language() != GetTeamLanguage()) {
    team->SetLanguage(GetTeamLanguage());
  }
  SaveCloudObject(team, {this, [this, team, onComplete](TeamResult saved) {
                           if (saved == TeamResult::Success) {
                             m_currentTeam = TypedCopy<TeamInfo>(*team);
                           }
                           onComplete(saved);
                         }});
}

void TeamManager::SetCoLeader(const std::shared_ptr<TeamMember>& member, Completion onComplete) {
  if (!member) {
    onComplete(TeamResult::NetworkError);
    return;
  }
  if (member->memberType() == MemberType::Member) {
    member->SetMemberType(MemberType::CoLeader);
  } else if (member->memberType() == MemberType::CoLeader) {
    member->SetMemberType(MemberType::Member);
  }
  SaveCloudObject(member, onComplete);
}

void TeamManager::KickOutMember(const std::shared_ptr<TeamMember>& member, Completion onComplete) {
  if (!member) {
    onComplete(TeamResult::NetworkError);
    return;
  }
  DeleteCloudObject(member, {this, [this, member, onComplete](TeamResult deleted) {
                               if (deleted != TeamResult::Success) {
                                 onComplete(deleted);
                                 return;
                               }
                               std::erase(m_teamMembers, member);
                               // The notice goes to the member's team, not to another one shown meanwhile.
                               if (m_currentTeam && m_currentTeam->Id() == member->teamId()) {
                                 SendTeamMessage(TeamMessageType::KickOutTip, member->userName(), "");
                               }
                               SendBlacklistMessage(member);
                               onComplete(TeamResult::Success);
                             }});
}

void TeamManager::SendBlacklistMessage(const std::shared_ptr<TeamMember>& member, Completion onComplete) {
  SendPersonalMessage(PersonalMessageType::Blacklist, member->userId(), "", member->teamId(), std::move(onComplete));
}

// ---- Entry levels

int TeamManager::GetRequiredLevelCount() const {
  return NextLevel() / team_limits::kRequiredLevelStep + 1;
}

int TeamManager::GetRequiredLevel(int index) {
  return index * team_limits::kRequiredLevelStep;
}

int TeamManager::GetRequiredLevelIndex(int level) {
  return level / team_limits::kRequiredLevelStep;
}

int TeamManager::GetNextRequiredLevel() const {
  return GetRequiredLevel(GetRequiredLevelIndex(NextLevel()) + 1);
}

}  // namespace lh
