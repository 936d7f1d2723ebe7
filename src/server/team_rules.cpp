/*
 * Decides which reads and writes of the four team tables an account may make, and recomputes the
 * values that do not rest on what a client sends. `Allows` folds a write into a `Caller`, checks
 * keys, texts and level in `MayWrite`, then applies the rule of its table, which looks up roles,
 * bans and messages in the store. The `Settle` methods derive totals and lives counts from stored
 * records. Marks claimed in the store outlast the records they stand for, such as a collected
 * life. Allowing a gift of lives claims its mark, so `IsGivenAgain` belongs before `Allows`.
 */
#include "server/team_rules.h"

#include <algorithm>
#include <array>
#include <map>

#include <fmt/format.h>

#include "contract/team_limits.h"
#include "contract/team_message_kinds.h"
#include "contract/team_tables.h"
#include "platform/core/json.h"
#include "platform/core/text.h"
#include "server/cloud_tables.h"
#include "server/team_fields.h"
#include "server/team_world.h"

namespace lh {
namespace {

namespace keys = team_tables;
using namespace team_fields;
using TeamIndex = CloudTables::TeamIndex;

// `Whole` takes signed and unsigned integers; a number with a fraction, such as 3.5, fits no kind.
enum class Kind { Text, Whole, Truth };

/// The keys a record of each table may hold, with the kind of value each takes.
using Schema = std::map<std::string_view, Kind>;

// A table that matches none of the first three names gets the personal message schema, so a new
// table needs its own branch here as well as a place in `IsTeamTable`.
const Schema& SchemaOf(std::string_view table) {
  static const Schema kTeam = {
      {keys::kTeamLogo, Kind::Text},  {keys::kTeamName, Kind::Text},       {keys::kDescription, Kind::Text},
      {keys::kTeamType, Kind::Truth}, {keys::kRequiredLevel, Kind::Whole}, {keys::kTeamScore, Kind::Whole},
      {keys::kActivity, Kind::Whole}, {keys::kMemberCount, Kind::Whole},   {keys::kLanguage, Kind::Whole}};
  static const Schema kMember = {
      {keys::kTeamId, Kind::Text},     {keys::kUserId, Kind::Text},     {keys::kMemberType, Kind::Whole},
      {keys::kUserName, Kind::Text},   {keys::kUserLevel, Kind::Whole}, {keys::kHelpTimes, Kind::Whole},
      {keys::kHasTicket, Kind::Truth}, {keys::kLanguage, Kind::Whole},  {keys::kUserHead, Kind::Text}};
  static const Schema kTeamMessage = {{keys::kTeamId, Kind::Text},      {keys::kUserId, Kind::Text},
                                      {keys::kUserName, Kind::Text},    {keys::kMessageType, Kind::Whole},
                                      {keys::kFromMessage, Kind::Text}, {keys::kContent, Kind::Text}};
  static const Schema kPersonalMessage = {{keys::kUserId, Kind::Text},       {keys::kUserName, Kind::Text},
                                          {keys::kAddressee, Kind::Text},    {keys::kFromMessage, Kind::Text},
                                          {keys::kMessageType, Kind::Whole}, {keys::kContent, Kind::Text}};
  if (table == keys::kTeams) {
    return kTeam;
  }
  if (table == keys::kMembers) {
    return kMember;
  }
  return table == keys::kTeamMessages ? kTeamMessage : kPersonalMessage;
}

/// The backend stamps these itself; what a client sends of them is never stored.
constexpr std::array kBackendKeys = {"_id", "_owner", "_created", "_modified", "_version", "coverid", "safetySave"};

bool IsBackendKey(std::string_view key) {
  return std::ranges::find(kBackendKeys, key) != kBackendKeys.end();
}

bool IsOfKind(const Json& value, Kind kind) {
  switch (kind) {
    case Kind::Text:
      return value.is_string();
    case Kind::Whole:
      return value.is_int64() || value.is_uint64();
    case Kind::Truth:
      return value.is_bool();
  }
  return false;
}

// An absent key differs from every value, null included, so sending null for a key that the record
// lacks counts as a change.
bool HasValue(const JsonObject& record, std::string_view key, const Json& value) {
  const Json* stored = record.if_contains(key);
  return stored && *stored == value;
}

// Level 0 passes and means that a team without the key, which reads as 0, is valid too.
bool IsEntryLevel(int64_t level) {
  return level >= 0 && level % team_limits::kRequiredLevelStep == 0;
}

bool IsBan(const JsonObject& message) {
  return EnumOf<PersonalMessageType>(message, keys::kMessageType) == PersonalMessageType::Blacklist;
}

// Holds when reading the text and writing it back gives the same text, so that a lives text has
// one accepted spelling and later comparisons with `Write()` work.
bool IsLivesText(std::string_view content) {
  const LivesRequestText lives = LivesRequestText::Read(content);
  return lives.Write() == content;
}

constexpr int64_t kMillisecondsADay = 24LL * 60 * 60 * 1000;
/// 1970-01-01 was a Thursday; Sunday is day 0 of the week.
constexpr int64_t kWeekdayOfDayZero = 4;
constexpr int64_t kDaysAWeek = 7;
/// Lives given in a week from which a team counts as highly active.
constexpr int64_t kHighActivityHelps = 100;

// Midnight UTC at the start of the current week. For `now` = 0 the day is 0 and the weekday 4, so
// the result is four days before the epoch, Sunday 1969-12-28.
int64_t LastSundayMilliseconds(int64_t now) {
  // Division truncates towards zero, so times before the epoch are shifted first to round down: -1
  // ms falls on day -1, not day 0.
  const int64_t day = now >= 0 ? now / kMillisecondsADay : (now - kMillisecondsADay + 1) / kMillisecondsADay;
  // The second `+ kDaysAWeek` and remainder keep the weekday within 0 to 6 for negative days as
  // well.
  const int64_t weekday = ((day + kWeekdayOfDayZero) % kDaysAWeek + kDaysAWeek) % kDaysAWeek;
  return (day - weekday) * kMillisecondsADay;
}

/// The member's level as a team's score counts it: within the game's levels, whatever a record holds.
int64_t ScoredLevel(const JsonObject& member) {
  return std::clamp<int64_t>(Whole(member, keys::kUserLevel), 0, team_limits::kHighestUserLevel);
}

// Counts the help times of members whose record was modified since Sunday. Two such members with
// 60 and 40 make 100 and so High, with 60 and 39 Medium; if no record was modified this week the
// team is Low, however many helps the records hold.
TeamActivity ActivityOf(const std::vector<JsonObject>& members, int64_t now) {
  const int64_t sunday = LastSundayMilliseconds(now);
  bool active = false;
  int64_t helps = 0;
  for (const JsonObject& member : members) {
    if (member.contains(keys::kModified) && Whole(member, keys::kModified) >= sunday) {
      active = true;
      helps += Whole(member, keys::kHelpTimes);
    }
  }
  if (!active) {
    return TeamActivity::Low;
  }
  return helps >= kHighActivityHelps ? TeamActivity::High : TeamActivity::Medium;
}

bool IsStandInRecord(const JsonObject& record) {
  return TeamWorld::IsStandIn(Owner(record));
}

}  // namespace

/// One write, as the rules read it: who asks, the record before and after, and the keys it really changes.
struct TeamRules::Caller {
  // Builds the record as it would stand after the write: the stored one overlaid with the sent
  // keys, less the backend's own. On a creation `stored` is empty, so all the keys that remain
  // count as changed.
  Caller(const TeamAccess& access, const JsonObject& stored, const JsonObject& sent) : access(access), before(stored) {
    after = stored;
    for (const auto& [key, value] : sent) {
      if (IsBackendKey(key)) {
        continue;
      }
      this->sent.emplace_back(key);
      if (!HasValue(stored, key, value)) {
        changed.emplace_back(key);
      }
      after[key] = value;
    }
  }

  /// The same write, as if each key it sends changed.
  Caller AsIfAllChanged() const {
    // `changed` becomes all of `sent`, while `before` and `after` stay the same, so the rules
    // judge the keys as if their values were new.
    Caller all = *this;
    all.changed = sent;
    return all;
  }

  // The kind comes from the access, not from whether a stored record is at hand.
  bool IsCreation() const { return access.kind == TeamAccess::Kind::Create; }
  bool IsDeletion() const { return access.kind == TeamAccess::Kind::Delete; }
  bool Changes(std::string_view key) const { return std::ranges::find(changed, key) != changed.end(); }
  bool OwnsRecord() const { return Owner(before) == access.callerId; }
  bool SignsAsItself() const { return Text(after, keys::kUserId) == access.callerLoginName; }
  std::string RecordId() const { return Text(before, keys::kId); }

  // Both are references, so a `Caller` must not outlive the access and the stored record it was
  // built from.
  const TeamAccess& access;
  const JsonObject& before;
  JsonObject after;
  /// The keys it sends, and of those the ones it changes.
  std::vector<std::string> sent;
  // The rules for changing a record go through this list, so a client that sends a whole record
  // back with one new value is judged by that one key.
  std::vector<std::string> changed;
};

// `Allows` refuses other tables by this, which is what lets the later code treat "none of the
// first three" as personal messages.
bool TeamRules::IsTeamTable(std::string_view bucket) {
  return bucket == keys::kTeams || bucket == keys::kMembers || bucket == keys::kTeamMessages ||
         bucket == keys::kPersonalMessages;
}

// Keeps a reference to the store, which must outlive this object; `const` methods still write
// through it.
TeamRules::TeamRules(CloudTables& store, WordList words, int64_t capacity)
    : m_store(store), m_words(std::move(words)), m_capacity(capacity) {}

// Refuses an access without an account, or without the records that its kind needs. It is not a
// pure question: for a new gift of lives a yes also claims the giver's mark, so a second call for
// the same gift says no. Team capacity and the rule of one team per account are not checked here
// but in `ConflictOf`.
bool TeamRules::Allows(const TeamAccess& access) const {
  if (!IsTeamTable(access.table) || access.callerId.empty()) {
    return false;
  }
  if (access.kind == TeamAccess::Kind::Read) {
    return MayRead(access);
  }
  // Static because `Caller` keeps a reference to its stored record, and a creation has none to
  // refer to.
  static const JsonObject kNothing;
  const bool needsStored = access.kind != TeamAccess::Kind::Create;
  const bool needsSent = access.kind == TeamAccess::Kind::Create || access.kind == TeamAccess::Kind::Change;
  if ((needsStored && !access.stored) || (needsSent && !access.sent)) {
    return false;
  }
  // For a deletion nothing need be sent; `changed` is then empty and `after` equals `before`.
  const Caller caller(access, access.stored ? *access.stored : kNothing, access.sent ? *access.sent : kNothing);
  // A lives request's count is the one key that is checked though it sends what the record holds: whoever writes it
  // must have given to the request, as its count is settled by the lives given.
  if (access.kind == TeamAccess::Kind::Change && caller.changed.empty() && !WritesLivesCount(caller)) {
    // As a change of the keys it sends would be, such as the totals that anyone may repair; with none, it is a save
    // of the record as it stands.
    return IsConcerned(caller) || (!caller.sent.empty() && MayWrite(caller.AsIfAllChanged()));
  }
  return MayWrite(caller);
}

// Keys and kinds are checked first, then the texts and level of the whole resulting record, not
// just of the changed keys. Deletions skip the latter, so that a record whose text the word list
// refuses can still be removed.
bool TeamRules::MayWrite(const Caller& caller) const {
  const TeamAccess& access = caller.access;
  if (!HasKnownKeys(caller) ||
      (!caller.IsDeletion() && (!HasCleanTexts(caller.after) || !HasGameLevel(caller.after)))) {
    return false;
  }
  if (access.table == keys::kTeams) {
    return MayWriteTeam(caller);
  }
  if (access.table == keys::kMembers) {
    return MayWriteMember(caller);
  }
  return access.table == keys::kTeamMessages ? MayWriteTeamMessage(caller) : MayWritePersonalMessage(caller);
}

// Teams, memberships and team messages are open to any account. A personal message is for its
// sender and its addressee, and without the stored record neither can be known, so the answer is
// no.
bool TeamRules::MayRead(const TeamAccess& access) const {
  if (access.table != keys::kPersonalMessages) {
    return true;
  }
  if (!access.stored) {
    return false;
  }
  // The sender by its account, which made the record: whoever holds its name later is another player.
  const JsonObject& message = *access.stored;
  return Owner(message) == access.callerId || Text(message, keys::kAddressee) == access.callerLoginName;
}

// Whether the record touches the caller: as its owner, as a member of the team it is or belongs
// to, or as the addressee of a personal message. This lets such a caller save a record unchanged
// where changing it would be refused.
bool TeamRules::IsConcerned(const Caller& caller) const {
  if (caller.OwnsRecord()) {
    return true;
  }
  if (caller.access.table == keys::kTeams) {
    return RoleOf(caller, caller.RecordId()).has_value();
  }
  if (caller.access.table == keys::kPersonalMessages) {
    return Text(caller.before, keys::kAddressee) == caller.access.callerLoginName;
  }
  return RoleOf(caller, Text(caller.before, keys::kTeamId)).has_value();
}

// Teams

bool TeamRules::MayWriteTeam(const Caller& caller) const {
  if (caller.IsCreation()) {
    return MayCreateTeam(caller);
  }
  if (caller.IsDeletion()) {
    // A team with members cannot be deleted. An empty one may go by its maker's hand, or by that
    // of an account for which `SettleTeam` marked that it left the team empty.
    return MembersOf(caller.RecordId()).empty() && (caller.OwnsRecord() || HasEmptied(caller));
  }
  return std::ranges::all_of(caller.changed, [&](const std::string& key) { return MayChangeTeamKey(caller, key); });
}

// The totals are not founding keys, so a creation that sends a member count or score is refused. A
// name is required here because the text check lets an absent one pass; a required level left out
// reads as 0 and is accepted.
bool TeamRules::MayCreateTeam(const Caller& caller) const {
  constexpr std::array kFoundingKeys = {keys::kTeamLogo, keys::kTeamName,      keys::kDescription,
                                        keys::kTeamType, keys::kRequiredLevel, keys::kLanguage};
  const auto isFoundingKey = [&](const std::string& key) {
    return std::ranges::find(kFoundingKeys, key) != kFoundingKeys.end();
  };
  return std::ranges::all_of(caller.changed, isFoundingKey) && !Text(caller.after, keys::kTeamName).empty() &&
         IsEntryLevel(Whole(caller.after, keys::kRequiredLevel));
}

// Any account may write the totals, since `SettleTotals` puts the computed values in place of the
// sent ones. Name and logo are fixed at founding; the rest is the Leader's, and a required level
// must also be a valid step.
bool TeamRules::MayChangeTeamKey(const Caller& caller, std::string_view key) const {
  if (key == keys::kMemberCount || key == keys::kTeamScore || key == keys::kActivity) {
    return true;
  }
  if (key == keys::kTeamName || key == keys::kTeamLogo) {
    return false;
  }
  const bool isEntryLevel = key != keys::kRequiredLevel || IsEntryLevel(Whole(caller.after, keys::kRequiredLevel));
  return isEntryLevel && RoleOf(caller, caller.RecordId()) == MemberType::Leader;
}

// Both ids are part of the key, so emptying one team gives no right over another: team t1 and
// account a7 make "team_rules/emptied/t1/a7".
std::string TeamRules::EmptiedMark(std::string_view teamId, std::string_view accountId) {
  return fmt::format("team_rules/emptied/{}/{}", teamId, accountId);
}

bool TeamRules::HasEmptied(const Caller& caller) const {
  return m_store.IsKept(EmptiedMark(caller.RecordId(), caller.access.callerId));
}

// Brings the stored totals in line with the memberships, so it has to run after the member write
// it answers to. A team that no longer exists is left alone.
void TeamRules::SettleTeam(const std::string& teamId, int64_t nowMilliseconds, std::string_view leaver) const {
  const std::optional<JsonObject> stored = Row(keys::kTeams, teamId);
  if (!stored) {
    return;
  }
  const std::vector<JsonObject> members = MembersOf(teamId);
  // The mark is claimed here because the leaver's membership is already gone, and nothing else
  // would tell later that this account may delete the empty team.
  if (members.empty() && !leaver.empty()) {
    m_store.ClaimOnce(EmptiedMark(teamId, leaver));
  }
  JsonObject team = *stored;
  bool changed = false;
  for (const auto& [key, value] : TotalsOf(members, nowMilliseconds)) {
    if (!HasValue(team, key, value)) {
      team[key] = value;
      changed = true;
    }
  }
  // Without a difference nothing is written, so the version and modification time move only when a
  // total does.
  if (changed) {
    team[keys::kModified] = nowMilliseconds;
    team["_version"] = Whole(team, "_version") + 1;
    m_store.ChangeRecord(keys::kTeams, teamId, WriteJson(team));
  }
}

// Repairs teams whose count or score disagrees with their memberships, all within one transaction.
// A team that differs in activity alone is passed over, but one that is repaired gets its activity
// renewed too.
void TeamRules::SettleTeams(int64_t nowMilliseconds) const {
  CloudTables::Transaction transaction(m_store);
  for (const JsonObject& team : Rows(keys::kTeams)) {
    const std::string teamId = Text(team, keys::kId);
    const std::vector<JsonObject> members = MembersOf(teamId);
    const JsonObject totals = TotalsOf(members, nowMilliseconds);
    // The activity moves on with the week, and is settled at the team's next member write.
    const bool isCounted = HasValue(team, keys::kMemberCount, totals.at(keys::kMemberCount)) &&
                           HasValue(team, keys::kTeamScore, totals.at(keys::kTeamScore));
    const bool isListedByTheWorld = !m_store.UserById(Owner(team)) && std::ranges::all_of(members, IsStandInRecord);
    if (!isCounted && !isListedByTheWorld) {
      SettleTeam(teamId, nowMilliseconds);
    }
  }
  transaction.Commit();
}

// Two members of levels 12 and 30, if within the game's range, give a count of 2 and a score of
// 42. A negative level adds 0 and one above the highest adds the highest.
JsonObject TeamRules::TotalsOf(const std::vector<JsonObject>& members, int64_t nowMilliseconds) {
  int64_t score = 0;
  for (const JsonObject& member : members) {
    score += ScoredLevel(member);
  }
  return {{keys::kMemberCount, static_cast<int64_t>(members.size())},
          {keys::kTeamScore, score},
          {keys::kActivity, static_cast<int64_t>(ActivityOf(members, nowMilliseconds))}};
}

// Replaces the totals that the client sent, and leaves those it did not send. In a team of three
// members a sent count of 50 becomes 3.
void TeamRules::SettleTotals(std::string_view table, const JsonObject& sent, JsonObject& record,
                             int64_t nowMilliseconds) const {
  if (table != keys::kTeams) {
    return;
  }
  const JsonObject totals = TotalsOf(MembersOf(Text(record, keys::kId)), nowMilliseconds);
  for (const auto& [key, value] : totals) {
    if (sent.contains(key)) {
      record[key] = value;
    }
  }
}

// Memberships

bool TeamRules::MayWriteMember(const Caller& caller) const {
  if (caller.IsCreation()) {
    return MayCreateMember(caller);
  }
  if (caller.IsDeletion()) {
    return MayDeleteMember(caller);
  }
  return std::ranges::all_of(caller.changed, [&](const std::string& key) { return MayChangeMemberKey(caller, key); });
}

// The new record must carry the caller's own login name and name an existing team that has not
// banned its account. After that, an empty team takes its maker as Leader, an open team takes
// anyone as a plain member, and a closed team asks for an agreed join request.
bool TeamRules::MayCreateMember(const Caller& caller) const {
  const std::string teamId = Text(caller.after, keys::kTeamId);
  const std::optional<JsonObject> team = Row(keys::kTeams, teamId);
  if (!caller.SignsAsItself() || !team) {
    return false;
  }
  if (m_store.BanRecord(teamId, std::string(caller.access.callerId))) {
    return false;
  }
  const MemberType type = EnumOf<MemberType>(caller.after, keys::kMemberType);
  if (MembersOf(teamId).empty()) {
    // A team with no member is its maker's: the first member is the maker's own Leader record, so that nobody takes or
    // empties a team between its founder's two writes.
    return type == MemberType::Leader && Owner(*team) == caller.access.callerId;
  }
  if (type != MemberType::Member) {
    return false;
  }
  if (Truth(*team, keys::kTeamType)) {
    return true;
  }
  // `MessagesOf` returns the caller's own messages, so another player's agreed request does not
  // open the team.
  return std::ranges::any_of(MessagesOf(caller, teamId), [&](const JsonObject& request) {
    return EnumOf<TeamMessageType>(request, keys::kMessageType) == TeamMessageType::RequestJoin &&
           Text(request, keys::kContent) == EnumName(JoinMessageState::Agree);
  });
}

// Tells apart the creations that fail because of the present state rather than for want of a
// right. Founding a team is held to the first check, joining to both. With a capacity of 30, the
// 30th member finds 29 there and gets in; the next finds 30 and gets `TeamFull`.
TeamRules::Conflict TeamRules::ConflictOf(const TeamAccess& access) const {
  if (access.kind != TeamAccess::Kind::Create || !access.sent ||
      (access.table != keys::kMembers && access.table != keys::kTeams)) {
    return Conflict::None;
  }
  if (!Objects(m_store.RecordsOf(keys::kMembers, std::string(access.callerId))).empty()) {
    return Conflict::InATeam;
  }
  if (access.table == keys::kTeams) {
    return Conflict::None;
  }
  const auto inTeam = static_cast<int64_t>(MembersOf(Text(*access.sent, keys::kTeamId)).size());
  return inTeam >= m_capacity ? Conflict::TeamFull : Conflict::None;
}

// A membership cannot move to another team: the player leaves by deleting it and joins by creating
// a new one, which goes through the checks for bans and join requests.
bool TeamRules::MayChangeMemberKey(const Caller& caller, std::string_view key) const {
  if (key == keys::kMemberType) {
    return MayChangeMemberType(caller);
  }
  if (key == keys::kTeamId) {
    return false;
  }
  // A games-service sign-in renames the account: its player then signs its record with the new name.
  return caller.OwnsRecord() && (key != keys::kUserId || caller.SignsAsItself());
}

bool TeamRules::MayChangeMemberType(const Caller& caller) const {
  const std::string teamId = Text(caller.before, keys::kTeamId);
  const MemberType from = EnumOf<MemberType>(caller.before, keys::kMemberType);
  const MemberType to = EnumOf<MemberType>(caller.after, keys::kMemberType);
  // Whoever writes it, a member may become Leader while the team has none, and no second Leader
  // can be made beside the first.
  if (to == MemberType::Leader) {
    const std::vector<JsonObject> members = MembersOf(teamId);
    return std::ranges::none_of(members, [](const JsonObject& member) {
      return EnumOf<MemberType>(member, keys::kMemberType) == MemberType::Leader;
    });
  }
  // These are the two changes of rank besides becoming Leader. A Leader's own rank cannot be
  // lowered this way, as `from` is then neither Member nor CoLeader.
  const bool isPromotion = from == MemberType::Member && to == MemberType::CoLeader;
  const bool isDemotion = from == MemberType::CoLeader && to == MemberType::Member;
  return (isPromotion || isDemotion) && RoleOf(caller, teamId) == MemberType::Leader;
}

// Players may remove themselves. Otherwise the caller's role in that same team counts: a Leader
// may remove anyone, a CoLeader plain members but not another CoLeader.
bool TeamRules::MayDeleteMember(const Caller& caller) const {
  if (caller.OwnsRecord()) {
    return true;
  }
  const std::optional<MemberType> role = RoleOf(caller, Text(caller.before, keys::kTeamId));
  const bool isPlainMember = EnumOf<MemberType>(caller.before, keys::kMemberType) == MemberType::Member;
  return role == MemberType::Leader || (role == MemberType::CoLeader && isPlainMember);
}

// Team messages

bool TeamRules::MayWriteTeamMessage(const Caller& caller) const {
  if (caller.IsCreation()) {
    return caller.SignsAsItself() && MayPostTeamMessage(caller);
  }
  if (caller.IsDeletion()) {
    return caller.OwnsRecord();
  }
  return MayChangeTeamMessage(caller);
}

// The message's type selects a `Kind`, which says who may post it and what it must contain; a type
// without one is refused.
bool TeamRules::MayPostTeamMessage(const Caller& caller) const {
  const JsonObject& message = caller.after;
  const team_messages::Kind* kind = team_messages::KindOf(EnumOf<TeamMessageType>(message, keys::kMessageType));
  if (!kind) {
    return false;
  }
  const std::string teamId = Text(message, keys::kTeamId);
  bool mayPost = false;
  switch (kind->poster) {
    case team_messages::Poster::Member:
      mayPost = RoleOf(caller, teamId).has_value();
      break;
    case team_messages::Poster::Anyone:
      mayPost = true;
      break;
    case team_messages::Poster::Leaders:
      mayPost = IsLeading(caller, teamId);
      break;
  }
  const std::string content = Text(message, keys::kContent);
  const bool answersNothing = Text(message, keys::kFromMessage).empty();
  // A lambda, so that the content checks, some of which look up records, run after the poster has
  // passed.
  const auto holdsNewContent = [&] {
    // Apart from a gift claim, no new message may name one that it answers.
    switch (kind->content) {
      case team_messages::Content::Empty:
        return answersNothing && content.empty();
      case team_messages::Content::ChatText:
        return answersNothing && !content.empty();
      case team_messages::Content::NewLivesRequest: {
        // A new request: nothing given yet of at least one life.
        const LivesRequestText lives = LivesRequestText::Read(content);
        return answersNothing && IsLivesText(content) && lives.given == 0 && lives.IsOpen();
      }
      case team_messages::Content::JoinRequest:
        return answersNothing && content == EnumName(JoinMessageState::Request) && Row(keys::kTeams, teamId);
      case team_messages::Content::PlayerName:
        // An empty name passes: the limit is on length alone.
        return answersNothing && Utf16Length(content) <= team_limits::kPlayerNameMax;
      case team_messages::Content::GiftClaim:
        return MayClaimGift(caller);
    }
    return false;
  };
  return mayPost && holdsNewContent();
}

// A claim must answer a stored gift of the same team and hold the login name of the gift's sender
// as its content. It is refused while the caller has another claim on that gift in the table.
bool TeamRules::MayClaimGift(const Caller& caller) const {
  const std::string giftId = Text(caller.after, keys::kFromMessage);
  const std::optional<JsonObject> gift = Row(keys::kTeamMessages, giftId);
  const bool isGift = gift && EnumOf<TeamMessageType>(*gift, keys::kMessageType) == TeamMessageType::SendBattlePassGift;
  if (!isGift || Text(*gift, keys::kTeamId) != Text(caller.after, keys::kTeamId) ||
      Text(*gift, keys::kUserId) != Text(caller.after, keys::kContent)) {
    return false;
  }
  // A claim is of the gift's team, as the rule above holds every claim to.
  return std::ranges::none_of(MessagesOf(caller, Text(*gift, keys::kTeamId)), [&](const JsonObject& claim) {
    return EnumOf<TeamMessageType>(claim, keys::kMessageType) == TeamMessageType::ClaimBattlePassGift &&
           Text(claim, keys::kFromMessage) == giftId;
  });
}

// Looks at the stored type, not the sent one, and at whether the content was sent, not whether it
// differs.
bool TeamRules::WritesLivesCount(const Caller& caller) const {
  return caller.access.table == keys::kTeamMessages && caller.access.sent &&
         caller.access.sent->contains(keys::kContent) &&
         EnumOf<TeamMessageType>(caller.before, keys::kMessageType) == TeamMessageType::RequestLives;
}

bool TeamRules::MayChangeTeamMessage(const Caller& caller) const {
  const team_messages::Kind* kind = team_messages::KindOf(EnumOf<TeamMessageType>(caller.before, keys::kMessageType));
  // Comes before the test for exactly one changed key, since a count may be written with the value
  // already stored and then changes none.
  if (kind && kind->change == team_messages::Change::LifeGivenByMate) {
    return MayCountLives(caller);
  }
  if (!kind || caller.changed.size() != 1 || !caller.Changes(keys::kContent)) {
    return false;
  }
  const std::string teamId = Text(caller.before, keys::kTeamId);
  const std::string before = Text(caller.before, keys::kContent);
  const std::string after = Text(caller.after, keys::kContent);
  switch (kind->change) {
    case team_messages::Change::Nobody:
      return false;
    case team_messages::Change::JoinAnswerByLeaders:
      // An answer is given once: after Agree or Disagree the content is no longer Request, so it
      // cannot be turned round.
      return before == EnumName(JoinMessageState::Request) &&
             (after == EnumName(JoinMessageState::Agree) || after == EnumName(JoinMessageState::Disagree)) &&
             IsLeading(caller, teamId);
    case team_messages::Change::LifeGivenByMate:
      return MayCountLives(caller);
  }
  return false;
}

// The giver must be a teammate other than the requester and must have given already, so the
// `GiveLives` message comes first and the count second.
bool TeamRules::MayCountLives(const Caller& caller) const {
  const bool changesOnlyTheCount =
      std::ranges::all_of(caller.changed, [](const std::string& key) { return key == keys::kContent; });
  // With 2 of 5 given, the texts for 2 and for 3 are accepted; 4 is refused, as is any change of
  // the limit.
  const LivesRequestText was = LivesRequestText::Read(Text(caller.before, keys::kContent));
  const std::string after = Text(caller.after, keys::kContent);
  // What it held, or one life more, as the giver last read it: the count stored counts each giver once.
  const bool isCount =
      after == was.Write() || after == LivesRequestText{.limit = was.limit, .given = was.given + 1}.Write();
  return changesOnlyTheCount && isCount && was.IsOpen() && !caller.OwnsRecord() &&
         RoleOf(caller, Text(caller.before, keys::kTeamId)) && HasGiven(caller.RecordId(), caller.access.callerId);
}

// Puts the count to be stored in place of the one sent. It claims the giver's mark, so it belongs
// to a write that is allowed and about to be stored.
void TeamRules::SettleLivesCount(const TeamAccess& access, JsonObject& record) const {
  if (access.table != keys::kTeamMessages || !access.stored || !access.sent || !access.sent->contains(keys::kContent) ||
      EnumOf<TeamMessageType>(*access.stored, keys::kMessageType) != TeamMessageType::RequestLives) {
    return;
  }
  // Each giver's life counts once, the first time its giver writes the count: one written again, its first answer
  // lost, leaves it as it stands.
  LivesRequestText count = LivesRequestText::Read(Text(*access.stored, keys::kContent));
  const std::string requestId = Text(*access.stored, keys::kId);
  // The step is taken from the stored count. If two givers both read 2 of 5 and both send 3, the
  // first write stores 3 and the second 4.
  if (m_store.ClaimOnce(CountedMark(requestId, access.callerId))) {
    count.given = std::min(count.given + 1, count.limit);
  }
  record[keys::kContent] = count.Write();
}

// Personal messages

bool TeamRules::MayWritePersonalMessage(const Caller& caller) const {
  // Collecting or dismissing a message is its addressee's act; the sender cannot take it back.
  if (caller.IsDeletion()) {
    return Text(caller.before, keys::kAddressee) == caller.access.callerLoginName;
  }
  // This also refuses changes: once sent, a personal message stays as it is.
  if (!caller.IsCreation() || !caller.SignsAsItself()) {
    return false;
  }
  const JsonObject& message = caller.after;
  if (!IsAddressee(Text(message, keys::kAddressee))) {
    return false;
  }
  // A ban holds the team's id as its content, and the caller must be Leader or CoLeader of that
  // very team.
  switch (EnumOf<PersonalMessageType>(message, keys::kMessageType)) {
    case PersonalMessageType::GiveLives:
      return MayGiveLives(caller);
    case PersonalMessageType::Blacklist:
      return Text(message, keys::kFromMessage).empty() && IsLeading(caller, Text(message, keys::kContent));
  }
  return false;
}

// The gift must answer an existing lives request of a team the caller belongs to, go to its
// requester, who is not the caller, and have no content.
bool TeamRules::MayGiveLives(const Caller& caller) const {
  const std::string requestId = Text(caller.after, keys::kFromMessage);
  const std::optional<JsonObject> request = Row(keys::kTeamMessages, requestId);
  if (!request || EnumOf<TeamMessageType>(*request, keys::kMessageType) != TeamMessageType::RequestLives) {
    return false;
  }
  const std::string requester = Text(*request, keys::kUserId);
  if (Text(caller.after, keys::kAddressee) != requester || requester == caller.access.callerLoginName ||
      !Text(caller.after, keys::kContent).empty() || !RoleOf(caller, Text(*request, keys::kTeamId))) {
    return false;
  }
  if (HasGiven(requestId, caller.access.callerId)) {
    return false;
  }
  const LivesRequestText count = LivesRequestText::Read(Text(*request, keys::kContent));
  // The higher of lives given and lives counted is compared, as a gift is stored before its count
  // is written. With a limit of 5, 4 gifts and a count of 3 leave room for one more. `IsFirstGift`
  // must stay last: it claims the mark, and a refusal after it would use up the caller's one life.
  return std::max<int64_t>(LivesGivenTo(requestId), count.given) < count.limit && IsFirstGift(caller, requestId);
}

std::vector<JsonObject> TeamRules::LivesStoredFor(const std::string& requestId) const {
  std::vector<JsonObject> lives = Objects(m_store.TeamRecords(TeamIndex::PersonalMessagesByAnswered, requestId));
  // Holds the rows to gifts that name exactly this request, so that no other kind of message
  // counts as a life.
  std::erase_if(lives, [&](const JsonObject& gift) {
    return EnumOf<PersonalMessageType>(gift, keys::kMessageType) != PersonalMessageType::GiveLives ||
           Text(gift, keys::kFromMessage) != requestId;
  });
  return lives;
}

// The account comes last because `LivesGivenTo` passes an empty one to get the part that all marks
// of a request share, such as "team_rules/lives_given/r1/". The closing slash keeps request r1
// apart from r10.
std::string TeamRules::GivenMark(std::string_view requestId, std::string_view accountId) {
  return fmt::format("team_rules/lives_given/{}/{}", requestId, accountId);
}

// Kept apart from `GivenMark`, as giving a life and counting it are two writes that may each be
// repeated.
std::string TeamRules::CountedMark(std::string_view requestId, std::string_view accountId) {
  return fmt::format("team_rules/lives_counted/{}/{}", requestId, accountId);
}

int64_t TeamRules::LivesGivenTo(const std::string& requestId) const {
  // A life collected is gone from the table and stays marked; one given before the marks were kept is only stored.
  const auto stored = static_cast<int64_t>(LivesStoredFor(requestId).size());
  // The higher number, not the sum, since a stored gift is usually marked as well: 3 marks with 2
  // gifts still stored mean 3 lives, not 5.
  return std::max(stored, m_store.CountKept(GivenMark(requestId, "")));
}

// The mark answers for collected gifts; the search through stored ones covers gifts without a
// mark.
bool TeamRules::HasGiven(const std::string& requestId, std::string_view accountId) const {
  if (m_store.IsKept(GivenMark(requestId, accountId))) {
    return true;
  }
  const std::vector<JsonObject> lives = LivesStoredFor(requestId);
  return std::ranges::any_of(lives, [&](const JsonObject& gift) { return Owner(gift) == accountId; });
}

// Recognises a gift sent again, which `MayGiveLives` would refuse, so that the two cases can be
// told apart. It claims nothing, but must be asked before `Allows`, whose mark would make a first
// gift look like a repeat.
bool TeamRules::IsGivenAgain(const TeamAccess& access) const {
  if (access.kind != TeamAccess::Kind::Create || access.table != keys::kPersonalMessages || !access.sent ||
      access.callerId.empty()) {
    return false;
  }
  const JsonObject& sent = *access.sent;
  return EnumOf<PersonalMessageType>(sent, keys::kMessageType) == PersonalMessageType::GiveLives &&
         Text(sent, keys::kUserId) == access.callerLoginName &&
         HasGiven(Text(sent, keys::kFromMessage), access.callerId);
}

bool TeamRules::IsFirstGift(const Caller& caller, const std::string& requestId) const {
  // The gift is deleted when its addressee collects it, so the giver's one life per request is marked for good.
  return m_store.ClaimOnce(GivenMark(requestId, caller.access.callerId));
}

// Keys, texts and lookups

bool TeamRules::HasKnownKeys(const Caller& caller) const {
  const Schema& schema = SchemaOf(caller.access.table);
  // Looks at changed keys, so a stored record with a key outside the schema can still be changed
  // elsewhere.
  return std::ranges::all_of(caller.changed, [&](const std::string& key) {
    const auto known = schema.find(key);
    const Json& value = caller.after.at(key);
    // Null reads as absent, here as in the game.
    return known != schema.end() && (IsOfKind(value, known->second) || value.is_null());
  });
}

// An absent or null level passes. The test for a signed integer is needed beside the range, as
// `Whole` reads a text as 0, which would be in range.
bool TeamRules::HasGameLevel(const JsonObject& record) {
  const Json* level = record.if_contains(keys::kUserLevel);
  if (!level || level->is_null()) {
    return true;
  }
  const int64_t value = Whole(record, keys::kUserLevel);
  return level->is_int64() && value >= 0 && value <= team_limits::kHighestUserLevel;
}

bool TeamRules::IsAddressee(std::string_view loginName) const {
  return AccountOf(loginName).has_value();
}

std::optional<std::string> TeamRules::AccountOf(std::string_view loginName) const {
  if (TeamWorld::IsStandIn(loginName)) {
    return std::string(loginName);
  }
  const std::optional<StoredUser> user = m_store.UserByLoginName(std::string(loginName));
  return user ? std::optional(user->id) : std::nullopt;
}

// Finds the message of an earlier ban of the same player from the same team, so that banning twice
// need not store a second one. Other records are never taken for repeats.
std::optional<JsonObject> TeamRules::RepeatedRecord(std::string_view table, const JsonObject& sent) const {
  if (table != keys::kPersonalMessages || !IsBan(sent)) {
    return std::nullopt;
  }
  const std::optional<std::string> account = AccountOf(Text(sent, keys::kAddressee));
  const std::optional<std::string> ban =
      account ? m_store.BanRecord(Text(sent, keys::kContent), *account) : std::nullopt;
  // A ban whose message its addressee deleted is told again.
  return ban ? Row(keys::kPersonalMessages, *ban) : std::nullopt;
}

// Enters a ban under team and account, where `MayCreateMember` looks for it. By account, the ban
// holds after the player is renamed or deletes the message. The record must already have its id.
void TeamRules::Stored(std::string_view table, const JsonObject& record) const {
  if (table != keys::kPersonalMessages || !IsBan(record)) {
    return;
  }
  if (const std::optional<std::string> account = AccountOf(Text(record, keys::kAddressee))) {
    m_store.SetBan(Text(record, keys::kContent), *account, Text(record, keys::kId));
  }
}

// Runs once per store, by its mark, to enter bans from messages stored earlier. Messages come in
// the order they were made and an entry that exists is kept, so the first message of a repeated
// ban is the one entered.
void TeamRules::IndexBans() const {
  if (!m_store.ClaimOnce("team_rules/bans_indexed")) {
    return;
  }
  for (const JsonObject& message : Rows(keys::kPersonalMessages)) {
    const std::optional<std::string> account = AccountOf(Text(message, keys::kAddressee));
    if (IsBan(message) && account && !m_store.BanRecord(Text(message, keys::kContent), *account)) {
      Stored(keys::kPersonalMessages, message);
    }
  }
}

// Personal messages are addressed by login name, and reading or deleting them compares that name
// with the caller's, so they have to follow the rename.
void TeamRules::Renamed(std::string_view accountId, std::string_view oldName, std::string_view newName) const {
  m_store.RenameInPersonalMessages(std::string(accountId), std::string(oldName), std::string(newName));
}

// Memberships go before teams, so that a team the account leaves empty is seen as empty.
void TeamRules::DeleteAccount(const std::string& accountId, std::string_view loginName, int64_t nowMilliseconds) const {
  m_store.RemovePersonalMessagesTo(std::string(loginName));
  m_store.DeleteBansOf(accountId);
  for (const StoredRecord& membership : m_store.RecordsOf(keys::kMembers, accountId)) {
    // The membership is deleted even if its text cannot be read; in that case there is no team id
    // to settle.
    const std::optional<Json> json = TryParseJson(membership.json);
    m_store.DeleteRecord(keys::kMembers, membership.id);
    if (json && json->is_object()) {
      // Has to follow the deletion, as it judges the team by the members that remain.
      AfterLeaving(Text(json->get_object(), keys::kTeamId), nowMilliseconds);
    }
  }
  // Nobody else may delete a team that the account made and that has no member.
  for (const StoredRecord& team : m_store.RecordsOf(keys::kTeams, accountId)) {
    if (MembersOf(team.id).empty()) {
      m_store.DeleteRecord(keys::kTeams, team.id);
    }
  }
}

// Deletes a team left empty, otherwise makes sure that it has a Leader and renews its totals.
void TeamRules::AfterLeaving(const std::string& teamId, int64_t nowMilliseconds) const {
  const std::vector<JsonObject> members = MembersOf(teamId);
  if (members.empty()) {
    m_store.DeleteRecord(keys::kTeams, teamId);
    return;
  }
  const auto isOf = [](MemberType type) {
    return [type](const JsonObject& member) { return EnumOf<MemberType>(member, keys::kMemberType) == type; };
  };
  if (std::ranges::none_of(members, isOf(MemberType::Leader))) {
    // As every client's member check repairs it: the co-leader latest in the list, else the first member.
    const auto coLeader = std::ranges::find_if(members.rbegin(), members.rend(), isOf(MemberType::CoLeader));
    // Searching from the end, the list Member A, CoLeader B, CoLeader C yields C; with no CoLeader
    // the first member, A, is taken.
    JsonObject leader = coLeader != members.rend() ? *coLeader : members.front();
    leader[keys::kMemberType] = static_cast<int64_t>(MemberType::Leader);
    leader[keys::kModified] = nowMilliseconds;
    // Raised with the modification time, so that the promotion shows as a new version of the
    // record, like any settled change.
    leader["_version"] = Whole(leader, "_version") + 1;
    m_store.ChangeRecord(keys::kMembers, Text(leader, keys::kId), WriteJson(leader));
  }
  SettleTeam(teamId, nowMilliseconds);
}

// One check serves all four tables, since a key that a record lacks passes. Content is checked for
// chat messages; other kinds have their own content rules.
bool TeamRules::HasCleanTexts(const JsonObject& record) const {
  using namespace team_limits;
  return IsCleanText(record, keys::kTeamName, kTeamNameMin, kTeamNameMax) &&
         IsCleanText(record, keys::kDescription, 0, kDescriptionMax) &&
         IsCleanText(record, keys::kUserName, 0, kPlayerNameMax) &&
         (EnumOf<TeamMessageType>(record, keys::kMessageType) != TeamMessageType::Dialog ||
          IsCleanText(record, keys::kContent, 0, kChatMax));
}

// A value that is not text passes here, as the kinds of changed keys are the business of
// `HasKnownKeys`.
bool TeamRules::IsCleanText(const JsonObject& record, const char* key, int shortest, int longest) const {
  const Json* value = record.if_contains(key);
  if (!value || !value->is_string()) {
    return true;
  }
  const std::string_view text = value->get_string();
  // Lengths are in UTF-16 units, so a character outside the basic plane, such as most emoji,
  // counts as 2.
  const int length = Utf16Length(text);
  return length >= shortest && length <= longest && m_words.IsClean(text);
}

std::vector<JsonObject> TeamRules::Rows(const char* table) const {
  return team_fields::Rows(m_store, table);
}
std::optional<JsonObject> TeamRules::Row(const char* table, const std::string& id) const {
  return team_fields::Row(m_store, table, id);
}

// An empty id gives no members, so records that lack a team id are not taken for one team.
std::vector<JsonObject> TeamRules::MembersOf(std::string_view teamId) const {
  if (teamId.empty()) {
    return {};
  }
  return Objects(m_store.TeamRecords(TeamIndex::MembersByTeam, std::string(teamId)));
}

// The caller's membership by account, not by the name in the record, so a renamed player keeps its
// role. If there are several, the first counts.
std::optional<JsonObject> TeamRules::MembershipOf(const Caller& caller, std::string_view teamId) const {
  std::vector<JsonObject> own = teamId.empty()
                                    ? std::vector<JsonObject>()
                                    : Objects(m_store.TeamRecordsOf(TeamIndex::MembersByTeam, std::string(teamId),
                                                                    std::string(caller.access.callerId)));
  return own.empty() ? std::nullopt : std::optional(std::move(own.front()));
}

// Just the messages that the caller's account made in the team, not the whole team's.
std::vector<JsonObject> TeamRules::MessagesOf(const Caller& caller, std::string_view teamId) const {
  return Objects(
      m_store.TeamRecordsOf(TeamIndex::TeamMessagesByTeam, std::string(teamId), std::string(caller.access.callerId)));
}

// Read from the stored membership, so a role that the write itself sends has no weight. Empty
// means that the caller is not a member.
std::optional<MemberType> TeamRules::RoleOf(const Caller& caller, std::string_view teamId) const {
  const std::optional<JsonObject> own = MembershipOf(caller, teamId);
  return own ? std::optional(EnumOf<MemberType>(*own, keys::kMemberType)) : std::nullopt;
}

bool TeamRules::IsLeading(const Caller& caller, std::string_view teamId) const {
  const std::optional<MemberType> role = RoleOf(caller, teamId);
  // An empty role equals neither value, so an outsider gets false.
  return role == MemberType::Leader || role == MemberType::CoLeader;
}

}  // namespace lh
