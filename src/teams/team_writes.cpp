// Every change of the team service reaches the cloud through these writes. Messages are the player's own: each new
// record carries the player's login name as its sender, as the backend demands.

#include <algorithm>

#include "shell/data/db.h"
#include "shell/data/local_user.h"
#include "teams/team_manager.h"
#include "teams/team_unanswered_lives.h"

namespace lh {
namespace {

/// Only an answer that gave the record back is a success: an unchanged record sends nothing, and is none.
TeamResult ResultOf(const std::shared_ptr<CloudObject>& answered, const CloudRequestState& state) {
  return answered && state.Result == WebRequestResult::Success ? TeamResult::Success : TeamResult::NetworkError;
}

/// The backend's answer to a life for a request that the player gave to before, stored or collected since.
bool IsGivenAgain(const PersonalMessage& message, const CloudRequestState& state) {
  return message.messageType() == PersonalMessageType::GiveLives && state.ResponseCode == http_status::kConflict;
}

template <class T>
void EraseRecord(TeamRecords<T>& records, const std::shared_ptr<T>& record) {
  std::erase(records, record);
}

}  // namespace

void TeamManager::SaveCloudObject(std::shared_ptr<CloudObject> record, Completion onComplete) {
  if (!record) {
    onComplete(TeamResult::NetworkError);
    return;
  }
  record->Save({this, [onComplete](std::shared_ptr<CloudObject> saved, const CloudRequestState& state) {
                  onComplete(ResultOf(saved, state));
                }});
}

void TeamManager::DeleteCloudObject(std::shared_ptr<CloudObject> record, Completion onComplete) {
  if (!record || record->Id().empty()) {
    onComplete(TeamResult::NetworkError);
    return;
  }
  record->Delete({this, [onComplete](std::shared_ptr<CloudObject> deleted, const CloudRequestState& state) {
                    onComplete(ResultOf(deleted, state));
                  }});
}

std::shared_ptr<TeamMessage> TeamManager::NewTeamMessage(const std::string& teamId, TeamMessageType type,
                                                         const std::string& content, const std::string& fromMessage) {
  const auto message = TeamBucket(team_tables::kTeamMessages)->CreateNewObj<TeamMessage>();
  message->SetTeamId(teamId);
  message->SetUserId(PlayerAccount());
  message->SetUserName(LocalUser::Current().NickName);
  message->SetMessageType(type);
  message->SetContent(content);
  message->SetFromMessage(fromMessage);
  return message;
}

void TeamManager::SendTeamMessage(TeamMessageType type, const std::string& content, const std::string& fromMessage,
                                  MessageCompletion onComplete) {
  // A message goes to a team the backend knows: without one loaded there is nowhere to post it.
  if (!m_currentTeam || m_currentTeam->Id().empty()) {
    onComplete(nullptr, TeamResult::NetworkError);
    return;
  }
  const std::shared_ptr<TeamMessage> message = NewTeamMessage(m_currentTeam->Id(), type, content, fromMessage);
  m_sendTeamMessages.push_back(message);
  onComplete(message, TeamResult::Success);
  m_sendingTeamMessage.push_back(message);
  SaveCloudObject(message, {this, [this, message](TeamResult result) {
                              EraseRecord(m_sendingTeamMessage, message);
                              if (result == TeamResult::Success) {
                                if (message->messageType() == TeamMessageType::ClaimBattlePassGift) {
                                  TeamUnwrittenClaims::Remove(message->fromMessage());
                                }
                                return;
                              }
                              if (message->messageType() == TeamMessageType::ClaimBattlePassGift) {
                                AddReplyFailedMessage(message->fromMessage());
                              } else if (message->messageType() == TeamMessageType::RequestLives) {
                                DropUnsavedLivesRequest(message);
                              } else if (message->messageType() == TeamMessageType::Dialog) {
                                // The line stays in the chat as it was typed, marked as not sent.
                                message->SetRefused();
                                m_onDialogRefused.Raise();
                              }
                            }});
}

void TeamManager::DropUnsavedLivesRequest(const std::shared_ptr<TeamMessage>& request) {
  if (m_lastLiveMessage == request) {
    m_lastLiveMessage = nullptr;
  }
  EraseRecord(m_sendTeamMessages, request);
  EraseRecord(m_receiveTeamMessages, request);
}

void TeamManager::SendPersonalMessage(PersonalMessageType type, const std::string& addressee,
                                      const std::string& fromMessage, const std::string& content,
                                      Completion onComplete) {
  const auto message = TeamBucket(team_tables::kPersonalMessages)->CreateNewObj<PersonalMessage>();
  message->SetUserId(PlayerAccount());
  message->SetUserName(LocalUser::Current().NickName);
  message->SetAddressee(addressee);
  message->SetFromMessage(fromMessage);
  message->SetMessageType(type);
  message->SetContent(content);
  // Listed while it is saved, so that the same answer is not made twice meanwhile.
  m_sendPersonalMessages.push_back(message);
  m_sendingPersonalMessage.push_back(message);
  message->Save({this, [this, message, onComplete](std::shared_ptr<CloudObject> saved, const CloudRequestState& state) {
                   EraseRecord(m_sendingPersonalMessage, message);
                   const TeamResult result =
                       IsGivenAgain(*message, state) ? TeamResult::AlreadySendLives : ResultOf(saved, state);
                   if (result != TeamResult::Success) {
                     // Not known to be stored by this save: the answer may be made again.
                     EraseRecord(m_sendPersonalMessages, message);
                   }
                   onComplete(result);
                 }});
}

// ---- The reply-failed set

void TeamManager::AddReplyFailedMessage(const std::string& messageId) {
  if (messageId.empty()) {
    return;
  }
  m_replyFailedMessage.Add(messageId);
  m_replyFailedMessageChanged = true;
}

void TeamManager::LoadReplyFailedMessage() {
  m_replyFailedMessage.clear();
  for (const std::string& id : DB::GetStringArray(kReplyFailedKey)) {
    m_replyFailedMessage.Add(id);
  }
}

void TeamManager::SaveReplyFailedMessage() {
  if (!m_replyFailedMessageChanged) {
    return;
  }
  // The store keeps no empty list: the one stored before stays, and is read again at the next start.
  if (!m_replyFailedMessage.empty()) {
    DB::SetStringArray(kReplyFailedKey, m_replyFailedMessage.Items());
  }
  m_replyFailedMessageChanged = false;
}

}  // namespace lh
