#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contract/team_tables.h"
#include "platform/core/json_fwd.h"
#include "platform/core/word_list.h"

namespace lh {

class CloudTables;

/// What a caller asks of one record of a team table.
struct TeamAccess {
  enum class Kind { Read, Create, Change, Delete };

  Kind kind = Kind::Read;
  /// One of the four team tables.
  std::string_view table;
  /// The caller's account: its id, and its login name, which team records keep as "userId".
  std::string_view callerId;
  std::string_view callerLoginName;
  /// The record as stored, with the backend's keys ("_id", "_owner", ...); null for a creation.
  const JsonObject* stored = nullptr;
  /// The keys sent; null for a read or a deletion. The backend's own keys among them are ignored.
  const JsonObject* sent = nullptr;
};

/// The rules of the team tables, which every client shares: the backend asks them before it reads or writes a record
/// of one, against the caller's account and the records stored. They pass every write the game itself makes, and
/// nothing else: who may make, change or delete a membership, a team or a message, and the limits and the word filter
/// on texts. A refused write is answered 403 and changes nothing.
///
/// A key sent with the value it holds is no change, so a client that saves a whole record passes wherever the keys it
/// really changes do, and one that changes nothing passes for whom the record concerns. A team's totals ("memberCount",
/// "teamScore", "activity") are anyone's to write, and are stored as its member records give them, whatever was sent:
/// every client repairs them, and none can skew them.
class TeamRules {
 public:
  /// The backend's name of a team table.
  static bool IsTeamTable(std::string_view bucket);

  /// Reads the other records it needs through `store`; texts must hold none of `words`; a team holds `capacity`
  /// members at most.
  TeamRules(CloudTables& store, WordList words, int64_t capacity);

  /// The one check the backend calls for every access to a team table.
  bool Allows(const TeamAccess& access) const;

  /// What keeps a creation that `Allows` passes from being stored: a membership of a full team, or a membership or a
  /// team of a player who belongs to a team already. Asked for players, not for the stand-ins, who stand in for many.
  enum class Conflict { None, TeamFull, InATeam };
  Conflict ConflictOf(const TeamAccess& access) const;

  /// After a write to the member table: the team's totals as its member records now give them in the week that holds
  /// `nowMilliseconds`, so that they never leave them, whoever writes the team record or not. `leaver`, the account
  /// that deleted a membership, may delete the team once that left it empty, as the game's leave does.
  void SettleTeam(const std::string& teamId, int64_t nowMilliseconds, std::string_view leaver = {}) const;

  /// At a start: each team whose "memberCount" or "teamScore" is not what its member records give is settled as
  /// `SettleTeam` does, in one transaction, whatever left it so (a backend killed between the two writes). A team of
  /// stand-ins alone that no player made keeps what the world lists, which may differ on purpose.
  void SettleTeams(int64_t nowMilliseconds) const;

  /// What an account that is deleted leaves in the team tables: the personal messages addressed to its login name and
  /// its bans go with it, and so do its memberships, after which each of its teams is counted again and given a new
  /// leader when it has none; a team left with no member, or that it made and none joined, is deleted.
  void DeleteAccount(const std::string& accountId, std::string_view loginName, int64_t nowMilliseconds) const;

  /// A team bans an account once: the stored record that a creation of `table` which `sent` holds would repeat, a
  /// ban of the same team and account, as the creation's answer in its place. None for any other.
  std::optional<JsonObject> RepeatedRecord(std::string_view table, const JsonObject& sent) const;
  /// A life's creation that its caller gave to that request before, stored or collected since: it is answered as given
  /// already rather than as refused, which tells a giver whose first answer was lost that the life was stored.
  bool IsGivenAgain(const TeamAccess& access) const;
  /// Before a lives request that the change `access` passed is stored as `record`: the count sent is what the request
  /// held, one life more the first time its caller writes it and never beyond its limit, whatever the change sent, so
  /// that a count written again, its answer lost, counts no life twice.
  void SettleLivesCount(const TeamAccess& access, JsonObject& record) const;

  /// After a creation is stored as `record`: a ban is kept by its team and the account that its addressee names, so
  /// that the ban holds the account whatever it is named later.
  void Stored(std::string_view table, const JsonObject& record) const;
  /// Keeps the bans that a database made before they were kept apart, once for the database.
  void IndexBans() const;
  /// An account's new login name: the personal messages addressed to the old one, and those it signed with it,
  /// follow it, so that its player reads them by its name and whoever takes the old name next does not.
  void Renamed(std::string_view accountId, std::string_view oldName, std::string_view newName) const;

  /// Before a team record that `sent` writes is stored as `record`: the totals it sends take their true values, by the
  /// member records and the week that holds `nowMilliseconds`.
  void SettleTotals(std::string_view table, const JsonObject& sent, JsonObject& record, int64_t nowMilliseconds) const;

  /// A team's "memberCount", "teamScore" and "activity" as its member records give them in the week that holds
  /// `nowMilliseconds`.
  static JsonObject TotalsOf(const std::vector<JsonObject>& members, int64_t nowMilliseconds);
  /// Its member records, found by their index.
  std::vector<JsonObject> MembersOf(std::string_view teamId) const;

 private:
  struct Caller;

  bool MayRead(const TeamAccess& access) const;
  /// A creation, a deletion, or a change of at least one key.
  bool MayWrite(const Caller& caller) const;
  /// Whom a record concerns, whose save of it as it stands passes: its maker, a member of its team, the addressee of
  /// a personal message. Anyone else's passes only where a change of the keys it sends would, though it changes
  /// nothing, for the backend would still stamp the record as changed.
  bool IsConcerned(const Caller& caller) const;
  bool MayWriteTeam(const Caller& caller) const;
  bool MayWriteMember(const Caller& caller) const;
  bool MayWriteTeamMessage(const Caller& caller) const;
  bool MayWritePersonalMessage(const Caller& caller) const;

  bool MayCreateTeam(const Caller& caller) const;
  /// The mark of an account whose leaving emptied a team.
  static std::string EmptiedMark(std::string_view teamId, std::string_view accountId);
  bool HasEmptied(const Caller& caller) const;
  /// After a membership of the team went with its account.
  void AfterLeaving(const std::string& teamId, int64_t nowMilliseconds) const;
  bool MayChangeTeamKey(const Caller& caller, std::string_view key) const;
  bool MayCreateMember(const Caller& caller) const;
  bool MayChangeMemberKey(const Caller& caller, std::string_view key) const;
  bool MayChangeMemberType(const Caller& caller) const;
  bool MayDeleteMember(const Caller& caller) const;
  bool MayPostTeamMessage(const Caller& caller) const;
  bool MayClaimGift(const Caller& caller) const;
  bool MayChangeTeamMessage(const Caller& caller) const;
  /// Only its count, written by a mate who gave to it, as it stood or one life more.
  bool MayCountLives(const Caller& caller) const;
  /// A change that sends a lives request's count.
  bool WritesLivesCount(const Caller& caller) const;
  bool MayGiveLives(const Caller& caller) const;
  /// The lives for that request that stand in the table, not yet collected.
  std::vector<JsonObject> LivesStoredFor(const std::string& requestId) const;
  /// The mark of an account's life for a request; with no account, the start of every such mark of the request.
  static std::string GivenMark(std::string_view requestId, std::string_view accountId);
  /// The mark of a giver's life counted in the request's count.
  static std::string CountedMark(std::string_view requestId, std::string_view accountId);
  /// The lives given to the request: those marked, or those stored where more are.
  int64_t LivesGivenTo(const std::string& requestId) const;
  /// The account gave to the request: it is marked, or its life is stored.
  bool HasGiven(const std::string& requestId, std::string_view accountId) const;
  /// Marks the caller's life for that request given, true only the first time: checked last, as it is kept.
  bool IsFirstGift(const Caller& caller, const std::string& requestId) const;

  /// Each key it changes is one of its table's, with a value of its kind.
  bool HasKnownKeys(const Caller& caller) const;
  bool HasCleanTexts(const JsonObject& record) const;
  bool IsCleanText(const JsonObject& record, const char* key, int shortest, int longest) const;

  std::vector<JsonObject> Rows(const char* table) const;
  std::optional<JsonObject> Row(const char* table, const std::string& id) const;
  /// The team messages that the caller posted in that team, found by their index.
  std::vector<JsonObject> MessagesOf(const Caller& caller, std::string_view teamId) const;
  /// The caller's membership of that team, by the account that made it.
  std::optional<JsonObject> MembershipOf(const Caller& caller, std::string_view teamId) const;
  /// The caller's role in that team; none when it is no member.
  std::optional<MemberType> RoleOf(const Caller& caller, std::string_view teamId) const;
  /// As its leader or co-leader.
  bool IsLeading(const Caller& caller, std::string_view teamId) const;

  /// Levels beyond the game's, which would let a team's score run past what the game reads, are refused.
  static bool HasGameLevel(const JsonObject& record);
  /// A personal message goes to an account that holds the name, or to a stand-in.
  bool IsAddressee(std::string_view loginName) const;
  /// The id of the account that holds the login name; a stand-in's is its name.
  std::optional<std::string> AccountOf(std::string_view loginName) const;

  CloudTables& m_store;
  WordList m_words;
  int64_t m_capacity;
};

}  // namespace lh
