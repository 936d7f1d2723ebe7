// The check of each freshly fetched data set. No server code keeps the team tables consistent, so every client does it
// here: it recounts a team's members, score and weekly activity, gives a leaderless team a leader, completes the
// player's own record, notices a removal or an overflow, and filters, counts and orders the messages the player sees.

#include <algorithm>
#include <set>

#include "contract/team_message_kinds.h"
#include "platform/core/text.h"
#include "shell/data/local_user.h"
#include "teams/team_config.h"
#include "teams/team_manager.h"
#include "teams/team_unanswered_lives.h"

namespace lh {
namespace {

/// The help count at which a team active this week counts as very active.
constexpr int32_t kHighActivityHelps = 100;

TeamActivity ActivityOf(bool activeThisWeek, int32_t helps) {
  if (!activeThisWeek) {
    return TeamActivity::Low;
  }
  return helps >= kHighActivityHelps ? TeamActivity::High : TeamActivity::Medium;
}

template <class T>
void AppendMissing(TeamRecords<T>& records, const std::shared_ptr<T>& record) {
  if (std::find(records.begin(), records.end(), record) == records.end()) {
    records.push_back(record);
  }
}

}  // namespace

// ---- The team

void TeamManager::CheckTeam() {
  m_teamState->SetState(TeamRequestState::Checked);
  // The fetch found no record of the player's team: it no longer exists.
  if (HasTeamId() && !IsPlayersTeam(m_currentTeam)) {
    LocalUser::Current().SetTeamId("");
  }
}

// ---- The members

void TeamManager::CheckMembers() {
  const MemberTotals totals = SumMembers();
  // A list fetched for another team than the one loaded changes nothing of it.
  // A list cut short counts neither the team's totals nor who is beyond its capacity.
  const bool listOfCurrentTeam =
      m_currentTeam && !m_currentTeam->Id().empty() && m_teamMembersTeamId == m_currentTeam->Id() && !m_teamMembersCut;
  const bool listOfPlayersTeam = listOfCurrentTeam && IsPlayersTeam(m_currentTeam);
  if (listOfCurrentTeam) {
    UpdateTeamTotals(totals);
  }
  if (!totals.player && listOfPlayersTeam) {
    // The player was removed from the team.
    LocalUser::Current().SetTeamId("");
  }
  if (totals.player) {
    CompletePlayersRecord(*totals.player);
  }
  RepairLeadership(totals);
  SortMembersByLevel();
  if (listOfPlayersTeam) {
    CheckCapacity(totals);
  }
  m_memberState->SetState(TeamRequestState::Checked);
}

TeamManager::MemberTotals TeamManager::SumMembers() {
  MemberTotals totals;
  for (const std::shared_ptr<TeamMember>& member : m_teamMembers) {
    totals.score += member->userLevel();
    if (member->Has(team_tables::kModified) && member->ModifyTime() >= m_lastSunday) {
      totals.helps += member->helpTimes();
      totals.activeThisWeek = true;
    }
    if (IsPlayer(*member)) {
      totals.player = member;
      m_currentMember = member;
    }
    if (member->memberType() == MemberType::Leader) {
      totals.hasLeader = true;
    } else if (member->memberType() == MemberType::CoLeader) {
      totals.coLeader = member;
    }
  }
  return totals;
}

void TeamManager::UpdateTeamTotals(const MemberTotals& totals) {
  TeamInfo& team = *m_currentTeam;
  bool changed = false;
  const auto count = static_cast<int32_t>(m_teamMembers.size());
  if (team.memberCount() != count) {
    team.SetMemberCount(count);
    changed = true;
  }
  if (team.teamScore() != totals.score) {
    team.SetTeamScore(totals.score);
    changed = true;
  }
  const TeamActivity activity = ActivityOf(totals.activeThisWeek, totals.helps);
  if (team.activity() != activity) {
    team.SetActivity(activity);
    changed = true;
  }
  // The leader fills in the language of a team made before teams had one.
  if (totals.player && totals.player->memberType() == MemberType::Leader && !team.Has(team_tables::kLanguage)) {
    team.SetLanguage(GetTeamLanguage());
    changed = true;
  }
  if (changed) {
    SaveCloudObject(m_currentTeam);
  }
}

void TeamManager::CompletePlayersRecord(TeamMember& player) {
  bool changed = false;
  const std::string account = PlayerAccount();
  // A sign-in renamed the account: the record is found by its owner, and takes the new name.
  if (!account.empty() && player.userId() != account) {
    player.SetUserId(account);
    changed = true;
  }
  const int32_t level = LocalUser::Current().AvailabeStage;
  if (player.userLevel() != level) {
    player.SetUserLevel(level);
    changed = true;
  }
  if (player.hasTicket() != HasBattlePassTicket()) {
    player.SetHasTicket(HasBattlePassTicket());
    changed = true;
  }
  if (!player.Has(team_tables::kLanguage)) {
    player.SetLanguage(m_currentTeam ? m_currentTeam->language() : GetTeamLanguage());
    changed = true;
  }
  if (!player.Has(team_tables::kUserHead)) {
    player.SetUserHead(PortraitText());
    changed = true;
  }
  // The helps of lives paid for, which an earlier save did not bring to the record.
  const std::optional<int32_t> helps = TeamUncountedLives::HelpsOwed(m_lastSunday.Ticks(), player.Id());
  if (helps && player.helpTimes() >= *helps) {
    TeamUncountedLives::ForgetHelps();
  } else if (helps) {
    player.SetHelpTimes(*helps);
    changed = true;
  }
  if (changed) {
    SaveCloudObject(m_currentMember);
  }
}

void TeamManager::RepairLeadership(const MemberTotals& totals) {
  if (totals.hasLeader || m_teamMembers.empty()) {
    return;
  }
  // The list is still in the order received: without a co-leader the first listed leads.
  const std::shared_ptr<TeamMember> leader = totals.coLeader ? totals.coLeader : m_teamMembers.front();
  leader->SetMemberType(MemberType::Leader);
  SaveCloudObject(leader);
}

void TeamManager::CheckCapacity(const MemberTotals& totals) {
  const int32_t capacity = TeamConfig::Instance().teamCapacity;
  if (!totals.player || totals.player->memberType() != MemberType::Member ||
      static_cast<int32_t>(m_teamMembers.size()) <= capacity) {
    return;
  }
  const auto place = std::find(m_teamMembers.begin(), m_teamMembers.end(), totals.player) - m_teamMembers.begin();
  if (place >= capacity) {
    m_needLeaveTeam = true;
  }
}

void TeamManager::AutoLeaveTeam() {
  const std::shared_ptr<TeamMember> member = m_currentMember;
  if (!member || member->Id().empty()) {
    return;
  }
  const std::optional<TeamRecords<TeamMember>> ahead = DistinctMembersAhead(*member);
  if (!ahead) {
    Log::Warning("Team: the members list holds the player's seat for fewer members than it lists; the player stays");
    return;
  }
  // The seat is given up only for members who read by their own addresses as listed, in this team.
  ConfirmMemberships(*ahead,
                     {this, [this, member](bool confirmed) {
                        if (!confirmed) {
                          Log::Warning("Team: the members ranked ahead do not read as listed; the player stays");
                          return;
                        }
                        LeaveForTheCrowd(member);
                      }});
}

std::optional<TeamRecords<TeamMember>> TeamManager::DistinctMembersAhead(const TeamMember& player) const {
  const auto capacity = static_cast<size_t>(TeamConfig::Instance().teamCapacity);
  TeamRecords<TeamMember> ahead;
  std::set<std::string> ids;
  for (const std::shared_ptr<TeamMember>& member : m_teamMembers) {
    if (ahead.size() == capacity || member.get() == &player) {
      break;
    }
    if (member->Id().empty() || member->teamId() != player.teamId() || !ids.insert(member->Id()).second) {
      return std::nullopt;
    }
    ahead.push_back(member);
  }
  if (ahead.size() < capacity) {
    return std::nullopt;
  }
  return ahead;
}

void TeamManager::LeaveForTheCrowd(const std::shared_ptr<TeamMember>& member) {
  DeleteCloudObject(member, {this, [this](TeamResult deleted) {
                               if (deleted == TeamResult::Success) {
                                 LocalUser::Current().SetTeamId("");
                                 ResetRefreshTime();
                               }
                             }});
}

// ---- The sent and received personal and team messages

void TeamManager::CheckSendTeamMessage() {
  // A join request's follow-up may remove it from the list: walk a snapshot.
  const TeamRecords<TeamMessage> sent = m_sendTeamMessages;
  for (const std::shared_ptr<TeamMessage>& message : sent) {
    if (message->messageType() == TeamMessageType::RequestLives) {
      m_lastLiveMessage = message;
    } else if (message->messageType() == TeamMessageType::RequestJoin) {
      CheckJoinMessageState(message);
    }
  }
  for (const std::shared_ptr<TeamMessage>& message : TeamRecords<TeamMessage>(m_sendingTeamMessage)) {
    AppendMissing(m_sendTeamMessages, message);
    if (message->messageType() == TeamMessageType::RequestLives) {
      m_lastLiveMessage = message;
    }
  }
  m_sendTeamMessageState->SetState(TeamRequestState::Checked);
}

void TeamManager::CheckReceivePersonalMessage() {
  for (const std::shared_ptr<PersonalMessage>& lives : TeamRecords<PersonalMessage>(m_receiveLivesMessages)) {
    // A life collected already, whose deletion failed.
    if (IsReplyFailed(lives->Id())) {
      DeleteCloudObject(lives);
      std::erase(m_receiveLivesMessages, lives);
    }
  }
  m_receivePersonalMessageState->SetState(TeamRequestState::Checked);
}

void TeamManager::CheckSendPersonalMessage() {
  for (const std::shared_ptr<PersonalMessage>& message : TeamRecords<PersonalMessage>(m_sendingPersonalMessage)) {
    AppendMissing(m_sendPersonalMessages, message);
  }
  m_sendPersonalMessageState->SetState(TeamRequestState::Checked);
}

void TeamManager::CheckReceiveTeamMessage() {
  m_pendingMessageCount = 0;
  TeamRecords<TeamMessage> kept;
  for (const std::shared_ptr<TeamMessage>& message : m_receiveTeamMessages) {
    const MessageVerdict verdict = JudgeReceivedMessage(*message);
    if (!verdict.keep) {
      continue;
    }
    kept.push_back(message);
    m_pendingMessageCount += verdict.waiting ? 1 : 0;
    if (verdict.latestRequest) {
      m_lastLiveMessage = message;
    }
  }
  m_receiveTeamMessages = std::move(kept);
  AddBackSendingMessages();
  SortReceivedMessages();
  m_receiveTeamMessageState->SetState(TeamRequestState::Checked);
}

TeamManager::MessageVerdict TeamManager::JudgeReceivedMessage(const TeamMessage& message) const {
  const team_messages::Kind* kind = team_messages::KindOf(message.messageType());
  if (!kind || !IsListed(*kind, message)) {
    return {.keep = false};
  }
  if (kind->listing == team_messages::Listing::OpenRequestOfMate && IsPlayer(message)) {
    return {.latestRequest = true};
  }
  return {.waiting = kind->waits && !IsAnswered(*kind, message)};
}

bool TeamManager::IsListed(const team_messages::Kind& kind, const TeamMessage& message) const {
  using team_messages::Listing;
  switch (kind.listing) {
    case Listing::Always:
      return true;
    case Listing::FromOthers:
      return !IsPlayer(message);
    case Listing::OpenRequestOfMate:
      return message.IsOpenLivesRequest() && IsTeamMember(message.userId());
    case Listing::WaitingForLeaders:
      return LeadsOrCoLeads() && message.JoinState() == JoinMessageState::Request;
    case Listing::ClaimOfPlayersGift:
      // Kept only where it tells the player that someone claimed the player's gift.
      return !IsPlayer(message) && message.content() == PlayerAccount();
  }
  return false;
}

bool TeamManager::IsAnswered(const team_messages::Kind& kind, const TeamMessage& message) const {
  switch (kind.answer) {
    case team_messages::Answer::None:
      return false;
    case team_messages::Answer::LifeGiven:
      return HasSendLives(message);
    case team_messages::Answer::GiftClaimed:
      return HasClaimGift(message);
  }
  return false;
}

bool TeamManager::LeadsOrCoLeads() const {
  return m_currentMember && m_currentMember->memberType() != MemberType::Member;
}

bool TeamManager::IsTeamMember(const std::string& userId) const {
  return std::any_of(m_teamMembers.begin(), m_teamMembers.end(),
                     [&](const auto& member) { return member->userId() == userId; });
}

void TeamManager::AddBackSendingMessages() {
  // The player's own messages still being saved, which no fetched list can hold yet: those the player must see.
  for (const std::shared_ptr<TeamMessage>& message : m_sendingTeamMessage) {
    if (message->IsOpenLivesRequest()) {
      m_lastLiveMessage = message;
      AppendMissing(m_receiveTeamMessages, message);
    } else if (message->messageType() == TeamMessageType::SendBattlePassGift) {
      AppendMissing(m_receiveTeamMessages, message);
      m_pendingMessageCount += HasClaimGift(*message) ? 0 : 1;
    }
  }
}

int TeamManager::DisplayGroup(const TeamMessage& message) const {
  const team_messages::Kind* kind = team_messages::KindOf(message.messageType());
  if (!kind || IsAnswered(*kind, message)) {
    return static_cast<int>(team_messages::Group::Other);
  }
  return static_cast<int>(kind->group);
}

void TeamManager::SortReceivedMessages() {
  // By group, then the older first; one without a creation time (not yet saved) comes last in its group.
  const auto before = [this](const std::shared_ptr<TeamMessage>& a, const std::shared_ptr<TeamMessage>& b) {
    const int groupA = DisplayGroup(*a);
    const int groupB = DisplayGroup(*b);
    if (groupA != groupB) {
      return groupA < groupB;
    }
    const bool createdA = a->Has(team_tables::kCreated);
    const bool createdB = b->Has(team_tables::kCreated);
    if (createdA != createdB) {
      return createdA;
    }
    return createdA && a->CreateTime() < b->CreateTime();
  };
  std::stable_sort(m_receiveTeamMessages.begin(), m_receiveTeamMessages.end(), before);
}

// ---- The reply-failed set

void TeamManager::RefreshReplyFailedMessage() {
  if (m_replyFailedMessageRefreshed || m_replyFailedMessage.empty() || m_receiveTeamMessages.empty() ||
      m_receiveLivesMessages.empty()) {
    return;
  }
  const auto stillListed = [this](const std::string& id) {
    const auto hasId = [&](const auto& message) { return message->Id() == id; };
    return std::any_of(m_receiveTeamMessages.begin(), m_receiveTeamMessages.end(), hasId) ||
           std::any_of(m_receiveLivesMessages.begin(), m_receiveLivesMessages.end(), hasId);
  };
  OrderedSet<std::string> kept;
  for (const std::string& id : m_replyFailedMessage.Items()) {
    if (stillListed(id)) {
      kept.Add(id);
    }
  }
  if (kept.size() != m_replyFailedMessage.size()) {
    m_replyFailedMessage = std::move(kept);
    m_replyFailedMessageChanged = true;
  }
  m_replyFailedMessageRefreshed = true;
}

}  // namespace lh
