// The everyday life of a team: chat lines, asking for lives, giving and collecting them, the battle-pass gift and its
// claims, and the weekly reset of the player's help count. A chat line, a lives request, a life collected and a gift
// claimed take effect here at once and report `Success` before their write reaches the cloud; a claim counts as
// answered from the frame that pays it, whatever becomes of its write, and a chat line refused shows as not sent. A
// life given is paid once the backend is seen to hold it, by the save's answer, by a read-back, or at a later start
// when the game closed before either.

#include <algorithm>

#include <fmt/core.h>

#include "cloud/rest/cloud_clause.h"
#include "events/rewards/game_reward_manager.h"
#include "framework/game_debug.h"
#include "platform/core/json.h"
#include "platform/core/text.h"
#include "shell/analytics/ga.h"
#include "shell/data/game_user_item_manager.h"
#include "shell/data/global_vars.h"
#include "shell/data/heart_manager.h"
#include "teams/team_config.h"
#include "teams/team_manager.h"
#include "teams/team_unanswered_lives.h"

namespace lh {
namespace {

constexpr int kSecondsPerMinute = 60;
constexpr int kMinutesPerHour = 60;

/// Whether any message of `sent` answers the message of `id`. A message not yet saved has no id, and nothing answers
/// it.
template <class T>
bool Answers(const TeamRecords<T>& sent, const std::string& id) {
  return !id.empty() &&
         std::any_of(sent.begin(), sent.end(), [&](const auto& message) { return message->fromMessage() == id; });
}

/// The life among the player's sent messages, once, as a fetch of them lists it.
void ListSentLife(TeamRecords<PersonalMessage>& sent, const std::shared_ptr<PersonalMessage>& life) {
  if (!Answers(sent, life->fromMessage())) {
    sent.push_back(life);
  }
}

/// What the read-back of a life looks for: the player's own life for a request, to its sender.
struct LifeSought {
  std::string requestId;
  std::string addressee;
  std::string giver;
  /// The player's account, which owns every record it made.
  std::string owner;
};

/// Whether a record that the read-back of a life lists is that life: a life the player's account made, for that
/// request and to its sender. Any other record proves nothing stored, and pays nothing.
bool IsLifeSought(const PersonalMessage& record, const LifeSought& sought) {
  const Json* type = record.Find(team_tables::kMessageType);
  const bool isLife = type && type->is_int64() && record.messageType() == PersonalMessageType::GiveLives;
  const bool isOwn = !sought.owner.empty() && record.Owner() == sought.owner;
  return isLife && isOwn && !record.Id().empty() && record.userId() == sought.giver &&
         record.fromMessage() == sought.requestId && record.addressee() == sought.addressee;
}

template <class T>
std::shared_ptr<T> ListedById(const TeamRecords<T>& records, const std::string& id) {
  const auto found = std::find_if(records.begin(), records.end(), [&](const auto& each) { return each->Id() == id; });
  return found != records.end() ? *found : nullptr;
}

template <class T>
void EraseById(TeamRecords<T>& records, const std::shared_ptr<T>& record) {
  const std::string id = record->Id();
  std::erase_if(records, [&](const auto& each) { return each == record || (!id.empty() && each->Id() == id); });
}

}  // namespace

// ---- Chat

void TeamManager::SendDialogMessage(const std::string& content, Completion onComplete) {
  if (IsBlank(content)) {
    onComplete(TeamResult::EmptyContent);
    return;
  }
  if (!IsCleanText(content)) {
    onComplete(TeamResult::IllegalWord);
    return;
  }
  const DateTime now = GlobalVars::ServerTime();
  if (now - m_dialogMessageSendTime < TimeSpan::FromSeconds(kDialogMessageSendInterval)) {
    onComplete(TeamResult::WaitDialogInterval);
    return;
  }
  SendTeamMessage(TeamMessageType::Dialog, content, "",
                  {this, [this, now, onComplete](std::shared_ptr<TeamMessage> line, TeamResult posted) {
                     if (posted == TeamResult::Success) {
                       m_dialogMessageSendTime = now;
                       // Shown before it is saved.
                       m_receiveTeamMessages.push_back(line);
                       GA::LogEvent("Team_SendMessage");
                     }
                     onComplete(posted);
                   }});
}

// ---- Lives

void TeamManager::SendRequestLivesMessage(Completion onComplete) {
  const TeamConfig& config = TeamConfig::Instance();
  const std::string account = PlayerAccount();
  const auto waiting = std::count_if(m_receiveLivesMessages.begin(), m_receiveLivesMessages.end(), [&](const auto& m) {
    return m->messageType() == PersonalMessageType::GiveLives && m->addressee() == account;
  });
  if (waiting > config.livesLimit) {
    onComplete(TeamResult::LivesLimit);
    return;
  }
  const std::shared_ptr<TeamMessage> previous = m_lastLiveMessage;
  if (previous && (!previous->Has(team_tables::kCreated) ||
                   (GlobalVars::ServerTime() - previous->CreateTime()).TotalMinutes() < config.livesInterval)) {
    onComplete(TeamResult::LivesInterval);
    return;
  }
  const std::string content = LivesRequestText{.limit = HeartManager::MaxHeartCount, .given = 0}.Write();
  SendTeamMessage(TeamMessageType::RequestLives, content, "",
                  {this, [this, previous, onComplete](std::shared_ptr<TeamMessage> request, TeamResult posted) {
                     if (posted == TeamResult::Success) {
                       if (previous) {
                         ForgetLivesRequest(previous);
                       }
                       m_lastLiveMessage = request;
                       m_receiveTeamMessages.push_back(request);
                       GA::LogEvent("Team_RequestLives");
                     }
                     onComplete(posted);
                   }});
}

void TeamManager::ForgetLivesRequest(const std::shared_ptr<TeamMessage>& request) {
  DeleteCloudObject(request);
  EraseById(m_sendTeamMessages, request);
  EraseById(m_receiveTeamMessages, request);
}

std::string TeamManager::GetRequestTimeStr() {
  if (!m_lastLiveMessage || !m_lastLiveMessage->Has(team_tables::kCreated)) {
    return "";
  }
  const DateTime allowed = m_lastLiveMessage->CreateTime().AddMinutes(TeamConfig::Instance().livesInterval);
  m_tempTimeSpan = allowed - GlobalVars::ServerTime();
  const auto wholeMinutes = static_cast<int64_t>(m_tempTimeSpan.TotalMinutes());
  if (m_tempTimeSpan < TimeSpan()) {
    return "";
  }
  if (m_tempTimeSpan.TotalMinutes() > kMinutesPerHour) {
    return fmt::format("{}h{}m", wholeMinutes / kMinutesPerHour, wholeMinutes % kMinutesPerHour);
  }
  if (m_tempTimeSpan.TotalSeconds() > kSecondsPerMinute) {
    return fmt::format("{}m{}s", wholeMinutes, m_tempTimeSpan.Seconds());
  }
  return fmt::format("{}s", m_tempTimeSpan.Seconds());
}

bool TeamManager::HasSendLives(const TeamMessage& request) const {
  return IsReplyFailed(request.Id()) || Answers(m_sendPersonalMessages, request.Id());
}

void TeamManager::SendGiveLivesMessage(const std::shared_ptr<TeamMessage>& request, Completion onComplete) {
  // A life goes from the player's membership, to a request the cloud holds.
  if (!request || request->Id().empty() || !m_currentMember || !m_currentTeam) {
    onComplete(TeamResult::NetworkError);
    return;
  }
  if (HasSendLives(*request)) {
    onComplete(TeamResult::AlreadySendLives);
    return;
  }
  // Kept before it is sent: a game closed before the answer settles it at a later start.
  TeamUnansweredLives::Add(request->Id(), request->userId());
  // Paid and counted only once the life is stored: a refused one exists nowhere.
  SendPersonalMessage(PersonalMessageType::GiveLives, request->userId(), request->Id(), "",
                      {this, [this, request, onComplete](TeamResult posted) {
                         if (posted == TeamResult::AlreadySendLives) {
                           // The backend holds the player's life for it from an earlier give whose answer was lost,
                           // though its addressee may have collected it since: it is paid now, if not yet.
                           onComplete(PayGivenLife(request->Id(), request, true) ? TeamResult::Success : posted);
                           return;
                         }
                         if (posted != TeamResult::Success) {
                           ReadBackGivenLife(request, onComplete);
                           return;
                         }
                         PayGivenLife(request->Id(), request, true);
                         onComplete(TeamResult::Success);
                       }});
}

void TeamManager::ReadBackGivenLife(const std::shared_ptr<TeamMessage>& request, Completion onComplete) {
  FindGivenLife(
      request->Id(), request->userId(),
      {this, [this, request, onComplete](std::optional<std::shared_ptr<PersonalMessage>> life) {
         if (!life || !*life) {
           if (life) {
             // Stored nowhere: it may be given again.
             TeamUnansweredLives::Remove(request->Id());
           }
           onComplete(TeamResult::NetworkError);
           return;
         }
         ListSentLife(m_sendPersonalMessages, *life);
         // Another answer may have paid for it meanwhile.
         onComplete(PayGivenLife(request->Id(), request, true) ? TeamResult::Success : TeamResult::AlreadySendLives);
       }});
}

void TeamManager::FindGivenLife(const std::string& requestId, const std::string& addressee, FoundLife onFound) {
  const LifeSought sought{
      .requestId = requestId, .addressee = addressee, .giver = PlayerAccount(), .owner = PlayerUserId()};
  const CloudQuery query(CloudClause::And({CloudClause::Equals(team_tables::kUserId, sought.giver),
                                           CloudClause::Equals(team_tables::kFromMessage, requestId)}));
  TeamBucket(team_tables::kPersonalMessages)
      ->Query(&query,
              {this, [sought, onFound](std::shared_ptr<CloudBucket::Objects> found, const CloudRequestState& state) {
                 if (!QuerySucceeded(found, state)) {
                   onFound(std::nullopt);
                   return;
                 }
                 const TeamRecords<PersonalMessage> listed = TypedCopies<PersonalMessage>(*found);
                 const auto life = std::find_if(listed.begin(), listed.end(),
                                                [&](const auto& record) { return IsLifeSought(*record, sought); });
                 onFound(life != listed.end() ? *life : nullptr);
               }});
}

bool TeamManager::PayGivenLife(const std::string& requestId, const std::shared_ptr<TeamMessage>& request, bool counted,
                               bool countWritten) {
  // Only the call that takes it off the unsettled lives pays; one already paid stands in the reply-failed set.
  if (!TeamUnansweredLives::Remove(requestId) || IsReplyFailed(requestId)) {
    return false;
  }
  // The life sent is the only record of the answer, and it goes when its addressee collects it: the request counts
  // as answered here, also after a restart, until the pruning finds it gone from the team's messages.
  AddReplyFailedMessage(requestId);
  SaveReplyFailedMessage();
  if (request && !countWritten) {
    request->AddLives();
    // Owed until a write of it holds, in the frame that pays.
    TeamUncountedLives::AddRequest(requestId);
    WriteLivesCount(request, {this, [requestId](CountWritten written) { SettleLivesCount(requestId, written); }});
  }
  if (request && request->GetLives() >= request->GetLivesLimit()) {
    std::erase(m_receiveTeamMessages, request);
  }
  CountHelp();
  TeamConfig::Instance().helpReward.Accept("SendLives");
  if (counted) {
    LowerPendingMessageCount();
  }
  GameUserItemManager::LogAddItemEvent(GameItem::Item_TeamLive, 1, 0, "TeamSendLive");
  return true;
}

void TeamManager::WriteLivesCount(const std::shared_ptr<TeamMessage>& request, Callback<void(CountWritten)> onWritten) {
  const std::string requestId = request->Id();
  if (requestId.empty() || m_livesCountsWriting.Contains(requestId)) {
    return;
  }
  m_livesCountsWriting.Add(requestId);
  request->Save(
      {this, [this, requestId, onWritten](std::shared_ptr<CloudObject> saved, const CloudRequestState& state) {
         m_livesCountsWriting.Remove(requestId);
         onWritten(CountWrittenOf(saved, state));
       }});
}

TeamManager::CountWritten TeamManager::CountWrittenOf(const std::shared_ptr<CloudObject>& saved,
                                                      const CloudRequestState& state) {
  if (saved && state.Result == WebRequestResult::Success) {
    return CountWritten::Held;
  }
  // A refusal that a later try cannot change: the request is full or gone, or the player gave it nothing. Any other
  // failure, a lost login or a busy backend among them, is tried again.
  const int code = state.ResponseCode;
  const bool isRefusal =
      code == http_status::kBadRequest || code == http_status::kForbidden || code == http_status::kNotFound;
  return isRefusal ? CountWritten::Refused : CountWritten::Failed;
}

void TeamManager::SettleLivesCount(const std::string& requestId, CountWritten written) {
  if (written == CountWritten::Failed) {
    return;
  }
  if (written == CountWritten::Refused) {
    GameDebug::Log("TeamManager", "the count of a lives request was refused, and is not written again");
  }
  TeamUncountedLives::RemoveRequest(requestId);
}

void TeamManager::WriteUncountedLives() {
  for (const std::string& requestId : TeamUncountedLives::Requests()) {
    const std::shared_ptr<TeamMessage> listed = ListedById(m_receiveTeamMessages, requestId);
    if (!listed || !listed->IsOpenLivesRequest()) {
      // Full, or gone from the team: nothing is left to count.
      TeamUncountedLives::RemoveRequest(requestId);
      continue;
    }
    // A copy, one life more than the backend gave it: the listed request stays as read for the next try.
    const auto count = TypedCopy<TeamMessage>(*listed);
    count->AddLives();
    WriteLivesCount(count, {this, [this, requestId, count](CountWritten written) {
                              SettleLivesCount(requestId, written);
                              if (written == CountWritten::Held) {
                                ShowLivesCount(requestId, *count);
                              }
                            }});
  }
}

void TeamManager::ShowLivesCount(const std::string& requestId, const TeamMessage& written) {
  const std::shared_ptr<TeamMessage> listed = ListedById(m_receiveTeamMessages, requestId);
  if (!listed) {
    return;
  }
  listed->SetContent(written.content());
  if (!listed->IsOpenLivesRequest()) {
    std::erase(m_receiveTeamMessages, listed);
  }
}

void TeamManager::CountHelp() {
  const int64_t week = m_lastSunday.Ticks();
  const int32_t known = m_currentMember ? m_currentMember->helpTimes() : 0;
  const std::string membership = m_currentMember ? m_currentMember->Id() : "";
  const int32_t helps = std::max(TeamUncountedLives::HelpsOwed(week, membership).value_or(0), known) + 1;
  // Owed as a whole count, so that a save written again counts no help twice.
  TeamUncountedLives::OweHelps(week, membership, helps);
  if (m_currentMember) {
    m_currentMember->SetHelpTimes(helps);
    SaveCloudObject(m_currentMember);
  }
}

void TeamManager::SettleUnansweredLives() {
  m_unansweredLivesLooked = true;
  for (const TeamUnansweredLives::Entry& entry : TeamUnansweredLives::All()) {
    // A give still under way settles itself.
    if (Answers(m_sendingPersonalMessage, entry.Request)) {
      continue;
    }
    FindGivenLife(entry.Request, entry.Addressee,
                  {this, [this, requestId = entry.Request](std::optional<std::shared_ptr<PersonalMessage>> life) {
                     if (!life) {
                       // Looked for again once the data sets are checked anew.
                       m_unansweredLivesLooked = false;
                       return;
                     }
                     SettleUnansweredLife(requestId, *life);
                   }});
  }
}

void TeamManager::SettleUnansweredLife(const std::string& requestId, const std::shared_ptr<PersonalMessage>& life) {
  // The request as this run's checks left it, when it is still listed.
  const std::shared_ptr<TeamMessage> request = ListedById(m_receiveTeamMessages, requestId);
  if (!life) {
    AskWhetherGiven(requestId, request);
    return;
  }
  ListSentLife(m_sendPersonalMessages, life);
  PaySettledLife(requestId, request, false);
}

void TeamManager::AskWhetherGiven(const std::string& requestId, const std::shared_ptr<TeamMessage>& request) {
  if (!request || !request->IsOpenLivesRequest()) {
    // Never stored, or nothing left to give to: the request may be given to again while it is open.
    TeamUnansweredLives::Remove(requestId);
    return;
  }
  // Its addressee may have collected it. The backend takes a request's count from its givers alone: one that holds
  // proves the life stored, and counts it; a refusal, that it never was.
  const auto count = TypedCopy<TeamMessage>(*request);
  count->AddLives();
  WriteLivesCount(count, {this, [this, requestId, count](CountWritten written) {
                            if (written == CountWritten::Failed) {
                              // Asked again once the data sets are checked anew.
                              m_unansweredLivesLooked = false;
                              return;
                            }
                            if (written == CountWritten::Refused) {
                              TeamUnansweredLives::Remove(requestId);
                              return;
                            }
                            PaySettledLife(requestId, ListedById(m_receiveTeamMessages, requestId), true);
                            ShowLivesCount(requestId, *count);
                          }});
}

void TeamManager::PaySettledLife(const std::string& requestId, const std::shared_ptr<TeamMessage>& request,
                                 bool countWritten) {
  // Counted as waiting unless the fetched lives already held this one.
  const bool counted = request && JudgeReceivedMessage(*request).waiting;
  if (!PayGivenLife(requestId, request, counted, countWritten)) {
    return;
  }
  GameDebug::Log("TeamManager", "a life given whose answer never came is paid now");
  // Over whatever window is open, or at home once nothing covers it.
  GameRewardManager::Instance->Show(WindowMode::PopSub);
}

void TeamManager::AddTeamLives(std::shared_ptr<PersonalMessage> lives, Completion onComplete) {
  if (!lives) {
    onComplete(TeamResult::NetworkError);
    return;
  }
  if (HeartManager::IsFullHeart()) {
    onComplete(TeamResult::LivesFull);
    return;
  }
  HeartManager::AddHeart(1, "Team");
  std::erase(m_receiveLivesMessages, lives);
  // Collected from now on, also after a restart before the deletion's answer: while a fetch still lists the life, the
  // next check of the received messages deletes it again and keeps it out.
  AddReplyFailedMessage(lives->Id());
  SaveReplyFailedMessage();
  onComplete(TeamResult::Success);
  DeleteCloudObject(lives);
  GameUserItemManager::LogUseItemEvent(GameItem::Item_TeamLive, 1, "TeamUseLive", UserItemType::Normal);
}

// ---- The battle-pass gift

void TeamManager::SendBattlePassGift() {
  // Only into the player's own team, once its record and the player's membership are loaded.
  if (!m_isActive || !m_currentMember || m_currentMember->teamId().empty() || !IsPlayersTeam(m_currentTeam) ||
      m_currentMember->teamId() != m_currentTeam->Id()) {
    return;
  }
  SendTeamMessage(TeamMessageType::SendBattlePassGift, "", "",
                  {this, [this](std::shared_ptr<TeamMessage> gift, TeamResult posted) {
                     if (posted == TeamResult::Success) {
                       m_receiveTeamMessages.push_back(gift);
                     }
                   }});
  if (!m_currentMember->hasTicket()) {
    m_currentMember->SetHasTicket(true);
    SaveCloudObject(m_currentMember);
  }
}

bool TeamManager::HasClaimGift(const TeamMessage& gift) const {
  return IsReplyFailed(gift.Id()) || Answers(m_sendTeamMessages, gift.Id());
}

void TeamManager::SendClaimBattlePassGiftMessage(const std::shared_ptr<TeamMessage>& gift, Completion onComplete) {
  // A gift not yet saved cannot be named by a claim, and could be claimed again and again.
  if (!gift || gift->Id().empty()) {
    onComplete(TeamResult::NetworkError);
    return;
  }
  if (HasClaimGift(*gift)) {
    onComplete(TeamResult::AlreadyClaim);
    return;
  }
  SendTeamMessage(TeamMessageType::ClaimBattlePassGift, gift->userId(), gift->Id(),
                  {this, [this, giftId = gift->Id(), buyer = gift->userId(), team = gift->teamId(), onComplete](
                             std::shared_ptr<TeamMessage>, TeamResult posted) {
                     if (posted == TeamResult::Success) {
                       TeamConfig::Instance().battlePassGift.Accept("TeamBPGift");
                       // Claimed from now on, whatever becomes of the claim's write: the gems, the mark and the claim
                       // owed are stored in the same frame, so that no close between them pays the gift again at the
                       // next start, and the claim reaches the backend at a later check.
                       AddReplyFailedMessage(giftId);
                       SaveReplyFailedMessage();
                       TeamUnwrittenClaims::Add({.Gift = giftId, .Buyer = buyer, .Team = team});
                       LowerPendingMessageCount();
                     }
                     onComplete(posted);
                   }});
}

void TeamManager::WriteUnwrittenClaims() {
  for (const TeamUnwrittenClaims::Entry& claim : TeamUnwrittenClaims::All()) {
    if (IsClaimWriting(claim.Gift)) {
      continue;
    }
    const std::shared_ptr<TeamMessage> message =
        NewTeamMessage(claim.Team, TeamMessageType::ClaimBattlePassGift, claim.Buyer, claim.Gift);
    m_sendingTeamMessage.push_back(message);
    message->Save({this, [this, message](std::shared_ptr<CloudObject> saved, const CloudRequestState& state) {
                     std::erase(m_sendingTeamMessage, message);
                     // Refused, the backend holds a claim of the gift already or never will.
                     if (CountWrittenOf(saved, state) != CountWritten::Failed) {
                       TeamUnwrittenClaims::Remove(message->fromMessage());
                     }
                   }});
  }
}

bool TeamManager::IsClaimWriting(const std::string& giftId) const {
  return std::ranges::any_of(m_sendingTeamMessage, [&](const std::shared_ptr<TeamMessage>& message) {
    return message->messageType() == TeamMessageType::ClaimBattlePassGift && message->fromMessage() == giftId;
  });
}

// ---- The weekly help reset

void TeamManager::ResetMemberHelps() {
  if (!m_currentMember) {
    return;
  }
  if (GlobalVars::ServerTime().DayOfWeek() != Weekday::Sunday) {
    if (m_hasResetHelps) {
      SetHasResetHelps(false);
    }
    return;
  }
  if (m_hasResetHelps) {
    return;
  }
  SetHasResetHelps(true);
  // Last week's helps owed are owed no more.
  TeamUncountedLives::ForgetHelps();
  if (!IsPlayer(*m_currentMember) || m_currentMember->helpTimes() == 0) {
    return;
  }
  m_currentMember->SetHelpTimes(0);
  SaveCloudObject(m_currentMember, {this, [this](TeamResult saved) {
                                      if (saved != TeamResult::Success) {
                                        SetHasResetHelps(false);
                                      }
                                    }});
}

}  // namespace lh
