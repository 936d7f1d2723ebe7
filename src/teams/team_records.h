#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cloud/rest/cloud_bucket.h"
#include "cloud/rest/cloud_object.h"
#include "contract/team_tables.h"

namespace lh {

/// The records of the four team tables (contract/team_tables.h holds their keys). Each is a cloud record whose keys
/// read as typed properties of the same name: an absent key, a null or a value of another JSON type reads as no text, 0
/// or false, so a caller that must tell "absent" from "0" or "" asks `Has` with the key. A setter changes this copy
/// only; nothing reaches the backend until the record is saved.
///
/// Records are shared by identity: the team service's lists, its current team and member, the rows on screen and the
/// leaderboards hold the same `shared_ptr`, and a save fills "_id" into that object. Never copy a record to change it
/// in place; make a `TypedCopy` where a separate record is meant.

/// One team, in "TeamDataTable".
class TeamInfo : public CloudObject {
 public:
  std::string teamLogo() const { return Get<std::string>(team_tables::kTeamLogo); }
  void SetTeamLogo(const std::string& logo) { Set(team_tables::kTeamLogo, logo); }
  std::string teamName() const { return Get<std::string>(team_tables::kTeamName); }
  void SetTeamName(const std::string& name) { Set(team_tables::kTeamName, name); }
  std::string description() const { return Get<std::string>(team_tables::kDescription); }
  void SetDescription(const std::string& description) { Set(team_tables::kDescription, description); }
  /// True: open, a player joins at once. False, also when absent: closed, joining asks the leaders.
  bool teamType() const { return Get<bool>(team_tables::kTeamType); }
  void SetTeamType(bool open) { Set(team_tables::kTeamType, open); }
  int32_t requiredLevel() const { return Get<int32_t>(team_tables::kRequiredLevel); }
  void SetRequiredLevel(int32_t level) { Set(team_tables::kRequiredLevel, level); }
  int32_t teamScore() const { return Get<int32_t>(team_tables::kTeamScore); }
  void SetTeamScore(int32_t score) { Set(team_tables::kTeamScore, score); }
  TeamActivity activity() const { return static_cast<TeamActivity>(Get<int32_t>(team_tables::kActivity)); }
  void SetActivity(TeamActivity activity) { Set(team_tables::kActivity, static_cast<int32_t>(activity)); }
  int32_t memberCount() const { return Get<int32_t>(team_tables::kMemberCount); }
  void SetMemberCount(int32_t count) { Set(team_tables::kMemberCount, count); }
  /// A `TeamLanguage` code; a team of another client may hold any number.
  int32_t language() const { return Get<int32_t>(team_tables::kLanguage); }
  void SetLanguage(int32_t language) { Set(team_tables::kLanguage, language); }
};

/// One player's membership of one team, in "TeamMemberTable".
class TeamMember : public CloudObject {
 public:
  std::string teamId() const { return Get<std::string>(team_tables::kTeamId); }
  void SetTeamId(const std::string& id) { Set(team_tables::kTeamId, id); }
  /// The player's cloud login name. Every client can read it: never show or log it (logs hash it).
  std::string userId() const { return Get<std::string>(team_tables::kUserId); }
  void SetUserId(const std::string& id) { Set(team_tables::kUserId, id); }
  MemberType memberType() const { return static_cast<MemberType>(Get<int32_t>(team_tables::kMemberType)); }
  void SetMemberType(MemberType type) { Set(team_tables::kMemberType, static_cast<int32_t>(type)); }
  std::string userName() const { return Get<std::string>(team_tables::kUserName); }
  void SetUserName(const std::string& name) { Set(team_tables::kUserName, name); }
  int32_t userLevel() const { return Get<int32_t>(team_tables::kUserLevel); }
  void SetUserLevel(int32_t level) { Set(team_tables::kUserLevel, level); }
  int32_t helpTimes() const { return Get<int32_t>(team_tables::kHelpTimes); }
  void SetHelpTimes(int32_t times) { Set(team_tables::kHelpTimes, times); }
  bool hasTicket() const { return Get<bool>(team_tables::kHasTicket); }
  void SetHasTicket(bool bought) { Set(team_tables::kHasTicket, bought); }
  int32_t language() const { return Get<int32_t>(team_tables::kLanguage); }
  void SetLanguage(int32_t language) { Set(team_tables::kLanguage, language); }
  /// The portrait's number as decimal text; outside text, so it may read as anything.
  std::string userHead() const { return Get<std::string>(team_tables::kUserHead); }
  void SetUserHead(const std::string& head) { Set(team_tables::kUserHead, head); }
};

/// A message posted to a team, in "TeamMessageTable": a chat line, a lives request, a join request, a notice or a
/// battle-pass gift and its claims. What "content" and "fromMessage" hold depends on the type.
class TeamMessage : public CloudObject {
 public:
  std::string teamId() const { return Get<std::string>(team_tables::kTeamId); }
  void SetTeamId(const std::string& id) { Set(team_tables::kTeamId, id); }
  /// The sender's login name: never shown or logged.
  std::string userId() const { return Get<std::string>(team_tables::kUserId); }
  void SetUserId(const std::string& id) { Set(team_tables::kUserId, id); }
  std::string userName() const { return Get<std::string>(team_tables::kUserName); }
  void SetUserName(const std::string& name) { Set(team_tables::kUserName, name); }
  TeamMessageType messageType() const { return static_cast<TeamMessageType>(Get<int32_t>(team_tables::kMessageType)); }
  void SetMessageType(TeamMessageType type) { Set(team_tables::kMessageType, static_cast<int32_t>(type)); }
  /// The "_id" of the message this one answers; empty when none.
  std::string fromMessage() const { return Get<std::string>(team_tables::kFromMessage); }
  void SetFromMessage(const std::string& id) { Set(team_tables::kFromMessage, id); }
  std::string content() const { return Get<std::string>(team_tables::kContent); }
  void SetContent(const std::string& content) { Set(team_tables::kContent, content); }

  /// Of a lives request: the most lives its sender can hold, and how many were given.
  int32_t GetLivesLimit() const;
  int32_t GetLives() const;
  /// One more life given, in this copy only: the caller saves the record.
  void AddLives();
  /// A lives request that takes more lives.
  bool IsOpenLivesRequest() const;

  /// Of a join request: the state its content names exactly, or none.
  std::optional<JoinMessageState> JoinState() const;
  void SetJoinState(JoinMessageState state);

  /// The backend refused this copy's save: a chat line of the player's that shows as not sent, and exists nowhere
  /// else. Kept in this copy only.
  bool IsRefused() const { return m_refused; }
  void SetRefused() { m_refused = true; }

 private:
  bool m_refused = false;
};

/// A message from one player to another, in "PersonalMessageTable": a life given, or a ban from a team.
class PersonalMessage : public CloudObject {
 public:
  /// The sender's login name: never shown or logged.
  std::string userId() const { return Get<std::string>(team_tables::kUserId); }
  void SetUserId(const std::string& id) { Set(team_tables::kUserId, id); }
  std::string userName() const { return Get<std::string>(team_tables::kUserName); }
  void SetUserName(const std::string& name) { Set(team_tables::kUserName, name); }
  /// The receiver's login name.
  std::string addressee() const { return Get<std::string>(team_tables::kAddressee); }
  void SetAddressee(const std::string& id) { Set(team_tables::kAddressee, id); }
  /// Of a given life: the "_id" of the lives request it answers.
  std::string fromMessage() const { return Get<std::string>(team_tables::kFromMessage); }
  void SetFromMessage(const std::string& id) { Set(team_tables::kFromMessage, id); }
  PersonalMessageType messageType() const {
    return static_cast<PersonalMessageType>(Get<int32_t>(team_tables::kMessageType));
  }
  void SetMessageType(PersonalMessageType type) { Set(team_tables::kMessageType, static_cast<int32_t>(type)); }
  /// Of a ban: the "_id" of the team.
  std::string content() const { return Get<std::string>(team_tables::kContent); }
  void SetContent(const std::string& content) { Set(team_tables::kContent, content); }
};

/// The outcome of a team operation, handed to its completion; the text shown for it is "Team_" and the member's name.
LH_ENUM(TeamResult, Success = 0, NetworkError = 1, MoneyNotEnough = 2, WrongName = 3, EmptyContent = 4, NotFindTeam = 5,
        TeamFull = 6, LivesFull = 7, LivesLimit = 8, LivesInterval = 9, AlreadySendLives = 10, AlreadyClaim = 11,
        JoinResult = 12, JoinDisagree = 13, LostMember = 14, IllegalWord = 15, InBlacklist = 16,
        WaitDialogInterval = 17);

template <class T>
using TeamRecords = std::vector<std::shared_ptr<T>>;

/// A new record of the game's type with every key of `source`, its body and its bucket: how a query's answer becomes
/// team records, and how a separate copy of a shared record is made.
template <class T>
std::shared_ptr<T> TypedCopy(CloudObject& source) {
  auto copy = std::make_shared<T>();
  copy->LoadFromCloudObject(source, true);
  return copy;
}

/// Typed copies in the order given; null entries are skipped.
template <class T>
TeamRecords<T> TypedCopies(const CloudBucket::Objects& found) {
  TeamRecords<T> records;
  for (const std::shared_ptr<CloudObject>& each : found) {
    if (each) {
      records.push_back(TypedCopy<T>(*each));
    }
  }
  return records;
}

/// The most records the team service takes from one answer of each kind: what its windows can show and its checks use.
/// A team holds at most its capacity, a few more when players join at once; of messages, which only grow, the newest
/// page is asked for. The rest of an answer is logged and left.
inline constexpr size_t kMostMembersTaken = 100;
inline constexpr size_t kMostMessagesTaken = 300;

/// The line that says how much of an answer was left.
void LogRecordsLeft(const char* what, size_t received, size_t taken);

/// Typed copies of at most the first `most` records; a longer answer is logged, naming `what` it held.
template <class T>
TeamRecords<T> FirstTypedCopies(const CloudBucket::Objects& found, size_t most, const char* what) {
  if (found.size() <= most) {
    return TypedCopies<T>(found);
  }
  LogRecordsLeft(what, found.size(), most);
  return TypedCopies<T>(CloudBucket::Objects(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(most)));
}

/// A page of records asked for the newest first, in the order in which they were made. Records made in the same
/// millisecond keep the order that the answer gave them, which the backend gives in the order they were made.
CloudBucket::Objects OldestFirst(const CloudBucket::Objects& newestFirst);

/// What one record of the team tables may hold as the game reads it: every text at its longest and escaped, the
/// backend's own keys, and room for a few keys of another client's.
inline constexpr uint64_t kMostTeamRecordBytes = 4 << 10;

/// The most bytes of an answer of that many team records that the team service can use.
constexpr uint64_t TeamAnswerBytes(size_t records) {
  constexpr uint64_t kAnswerFrame = 1 << 10;
  return kAnswerFrame + records * kMostTeamRecordBytes;
}

/// The bucket of a team table, opened anew for each request as the tables are shared by all players.
std::shared_ptr<CloudBucket> TeamBucket(const char* table);

}  // namespace lh
