// The stand-in members' actions: what the other players of a team would do in answer to a real player, each at its
// own time after what it answers, and each written as that stand-in's client would write it.

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <random>

#include "contract/team_tables.h"
#include "platform/core/json.h"
#include "server/cloud_tables.h"
#include "server/team_fields.h"
#include "server/team_rules.h"
#include "server/team_snapshots.h"
#include "server/team_world.h"

namespace lh {
namespace {

namespace keys = team_tables;
using namespace team_fields;

using RoundClock = std::chrono::steady_clock;

constexpr int64_t kMinute = 60 * 1000;

/// Team mates give to a real player's lives request, the first this long after it, then one every few minutes.
constexpr int64_t kFirstGiftMinutes = 2;
constexpr int64_t kGiftStepMinutes = 6;
constexpr int64_t kFewestGivers = 2;
constexpr int64_t kMoreGivers = 3;
/// Stand-ins join a real player's team, or ask to, one per this many minutes after its founding.
constexpr int64_t kJoinStepMinutes = 10;
constexpr int64_t kMostJoins = 4;
/// A stand-in whose request was agreed joins this long after the answer.
constexpr int64_t kAgreedJoinMinutes = 3;
/// The first stand-in to join a real player's team leaves this long after it joined.
constexpr int64_t kLeaveMinutes = 120;
constexpr int64_t kAnswerMinutes = 10;
constexpr int64_t kOverflowMinutes = 2;
constexpr int64_t kRemovalMinutes = 10;
/// Actions may follow from each other (a join, then its leave); a request runs the chains this far.
constexpr int kMostRounds = 8;

/// The same for every run, so that a world behaves alike on every machine.
uint64_t StableHash(std::string_view text) {
  constexpr uint64_t kOffset = 14695981039346656037ULL;
  constexpr uint64_t kPrime = 1099511628211ULL;
  uint64_t hash = kOffset;
  for (const unsigned char c : text) {
    hash = (hash ^ c) * kPrime;
  }
  return hash;
}

bool IsType(const JsonObject& message, TeamMessageType type) {
  return EnumOf<TeamMessageType>(message, keys::kMessageType) == type;
}

/// A team message as a client makes it, by the stand-in whose member keys are `actor`.
JsonObject TeamMessageBy(const JsonObject& actor, const std::string& teamId, TeamMessageType type,
                         const std::string& content = "") {
  return {{keys::kTeamId, teamId},
          {keys::kUserId, Text(actor, keys::kUserId)},
          {keys::kUserName, Text(actor, keys::kUserName)},
          {keys::kMessageType, static_cast<int64_t>(type)},
          {keys::kFromMessage, ""},
          {keys::kContent, content}};
}

JsonObject PersonalMessageBy(const JsonObject& actor, const std::string& addressee, PersonalMessageType type,
                             const std::string& fromMessage, const std::string& content) {
  return {{keys::kUserId, Text(actor, keys::kUserId)},
          {keys::kUserName, Text(actor, keys::kUserName)},
          {keys::kAddressee, addressee},
          {keys::kFromMessage, fromMessage},
          {keys::kMessageType, static_cast<int64_t>(type)},
          {keys::kContent, content}};
}

bool IsStandInRecord(const JsonObject& record) {
  return TeamWorld::IsStandIn(Owner(record));
}

}  // namespace

/// One thing a stand-in does, at its own time.
struct TeamWorld::Action {
  /// Claimed once for the database.
  std::string key;
  int64_t due = 0;
  /// The stand-in's member keys.
  JsonObject actor;

  /// Its login name, which is its account's id too.
  std::string ActorName() const { return Text(actor, keys::kUserId); }
  std::string ActorId() const { return ActorName(); }
};

/// One round over the tables as they stand: every action due is found from the records, and run once.
class TeamWorld::Plan {
 public:
  Plan(TeamWorld& world, int64_t now, const WritersTurn& turn, RoundClock::time_point deadline)
      : m_world(world),
        m_store(world.m_store),
        m_now(now),
        m_turn(turn),
        m_deadline(deadline),
        // As the snapshots hold them: a round after a write reads only what changed.
        m_teams(world.m_snapshots.Of(keys::kTeams)),
        m_members(world.m_snapshots.Of(keys::kMembers)),
        // The stand-ins answer requests alone: the chat, however long, is never read.
        m_messages(Objects(m_store.TeamMessagesOfTypes(static_cast<int64_t>(TeamMessageType::RequestLives),
                                                       static_cast<int64_t>(TeamMessageType::RequestJoin)))),
        m_drifters(world.m_drifters),
        m_capacity(world.m_capacity) {
    for (const std::shared_ptr<const TeamSnapshots::Record>& team : *m_teams) {
      m_team_by_id.try_emplace(Text(team->json, keys::kId), &team->json);
    }
    for (const std::shared_ptr<const TeamSnapshots::Record>& member : *m_members) {
      m_members_by_team[Text(member->json, keys::kTeamId)].push_back(&member->json);
    }
  }

  /// Whether it stopped for its time with actions left.
  bool IsOutOfTime() const { return m_is_out_of_time; }

  /// Whether anything ran.
  bool Run() {
    RunActions();
    EndAction();
    return m_ran;
  }

 private:
  void RunActions() {
    for (const JsonObject& message : m_messages) {
      GiveLives(message);
      AnswerJoinRequest(message);
      JoinAsAgreed(message);
    }
    for (const std::shared_ptr<const TeamSnapshots::Record>& record : *m_teams) {
      const JsonObject& team = record->json;
      const bool isRealPlayers = !IsStandInRecord(team);
      for (int64_t k = 0; isRealPlayers && k < kMostJoins; ++k) {
        JoinRealTeam(team, k);
      }
      if (isRealPlayers) {
        LeaveRealTeam(team);
      }
    }
    for (const std::shared_ptr<const TeamSnapshots::Record>& member : *m_members) {
      AnswerNewcomer(member->json);
    }
  }

  bool IsDue(int64_t due) const { return due <= m_now; }

  /// Whether the action would start: false when it is not due, ran before, or the round's time is up. The first action
  /// of a round always runs, so that rounds get on. Asked of every action that each round finds, most of which wait or
  /// ran long ago, before its actor is copied.
  bool MayStart(int64_t due, const std::string& key) {
    if (!IsDue(due)) {
      m_world.Expect(due);
      return false;
    }
    if (m_world.HasRun(key)) {
      return false;
    }
    if (m_ran && RoundClock::now() >= m_deadline) {
      m_is_out_of_time = true;
      return false;
    }
    return true;
  }

  /// Claims the action when it may start, and takes the writers' turn for it until the next one starts.
  bool Start(Action& action, int64_t due, std::string key) {
    if (!MayStart(due, key)) {
      return false;
    }
    EndAction();
    m_held.emplace(m_turn());
    // Its mark and its writes, or none of them: a kill leaves no action marked as run that did not run whole.
    m_transaction.emplace(m_store);
    action.due = due;
    action.key = std::move(key);
    if (!m_world.Claim(action.key)) {
      return false;
    }
    m_ran = true;
    return true;
  }

  void EndAction() {
    if (m_transaction) {
      m_transaction->Commit();
      m_transaction.reset();
    }
    m_held.reset();
  }

  const std::vector<const JsonObject*>& MembersOf(const std::string& teamId) const {
    static const std::vector<const JsonObject*> kNone;
    const auto found = m_members_by_team.find(teamId);
    return found == m_members_by_team.end() ? kNone : found->second;
  }

  bool IsMemberOf(const std::string& userId, const std::string& teamId) const {
    return std::ranges::any_of(MembersOf(teamId),
                               [&](const JsonObject* m) { return Text(*m, keys::kUserId) == userId; });
  }

  std::optional<JsonObject> StandInWithRole(const std::string& teamId, std::initializer_list<MemberType> roles) const {
    for (const MemberType role : roles) {
      for (const JsonObject* member : MembersOf(teamId)) {
        if (IsStandInRecord(*member) && EnumOf<MemberType>(*member, keys::kMemberType) == role) {
          return *member;
        }
      }
    }
    return std::nullopt;
  }

  /// A world team's role, by its name; a team that a real player founded has none.
  std::string RoleOf(const std::string& teamId) const {
    const auto team = m_team_by_id.find(teamId);
    if (team == m_team_by_id.end() || !IsStandInRecord(*team->second)) {
      return "";
    }
    const auto role = m_world.m_roles.find(Text(*team->second, keys::kTeamName));
    return role == m_world.m_roles.end() ? "" : role->second;
  }

  /// The drifter for a team's k-th join, drawn from the world's seed and the team's name: the same for a team on every
  /// run of one seed, and none already in it. Into the world's list, which outlives the round.
  const JsonObject* DrifterFor(const JsonObject& team, uint64_t k) const {
    const std::string teamId = Text(team, keys::kId);
    const uint64_t draw = StableHash(fmt::format("{}/{}", m_world.m_seed, Text(team, keys::kTeamName)));
    const size_t count = m_drifters.size();
    for (size_t step = 0; step < count; ++step) {
      const Json& entry = m_drifters[(draw + k + step) % count];
      const JsonObject* drifter = entry.is_object() ? &entry.get_object() : nullptr;
      if (drifter && !Text(*drifter, keys::kUserId).empty() && !IsMemberOf(Text(*drifter, keys::kUserId), teamId)) {
        return drifter;
      }
    }
    return nullptr;
  }

  std::optional<JsonObject> HighestDrifterFor(const std::string& teamId) const {
    std::optional<JsonObject> highest;
    for (const Json& entry : m_drifters) {
      const JsonObject drifter = entry.is_object() ? entry.get_object() : JsonObject();
      const bool isFree = !Text(drifter, keys::kUserId).empty() && !IsMemberOf(Text(drifter, keys::kUserId), teamId);
      if (isFree && (!highest || Whole(drifter, keys::kUserLevel) > Whole(*highest, keys::kUserLevel))) {
        highest = drifter;
      }
    }
    return highest;
  }

  /// How many team mates give to a real player's lives request, drawn from the world's seed and the request's time,
  /// which follow what the player did: the same on every run of one seed, whatever id the backend gave the record.
  int64_t GiversWanted(const JsonObject& request) const {
    const uint64_t draw = StableHash(fmt::format("{}/lives/{}", m_world.m_seed, Whole(request, keys::kCreated)));
    return kFewestGivers + static_cast<int64_t>(draw % kMoreGivers);
  }

  // Lives: 2-4 team mates of a real player give to an open request, within 2-20 minutes.
  void GiveLives(const JsonObject& request) {
    if (!IsType(request, TeamMessageType::RequestLives) || IsStandInRecord(request)) {
      return;
    }
    const std::string requestId = Text(request, keys::kId);
    std::vector<JsonObject> givers;
    for (const JsonObject* member : MembersOf(Text(request, keys::kTeamId))) {
      if (IsStandInRecord(*member)) {
        givers.push_back(*member);
      }
    }
    const int64_t wanted = GiversWanted(request);
    for (int64_t k = 0; k < wanted && k < static_cast<int64_t>(givers.size()); ++k) {
      Action action{.actor = givers[k]};
      const int64_t due = Whole(request, keys::kCreated) + (kFirstGiftMinutes + k * kGiftStepMinutes) * kMinute;
      if (Start(action, due, "lives/" + requestId + "/" + action.ActorName())) {
        GiveLife(action, requestId);
      }
    }
  }

  void GiveLife(const Action& action, const std::string& requestId) {
    const std::optional<JsonObject> request = Row(m_store, keys::kTeamMessages, requestId);
    if (!request || !LivesRequestText::Read(Text(*request, keys::kContent)).IsOpen()) {
      return;
    }
    const JsonObject gift =
        PersonalMessageBy(action.actor, Text(*request, keys::kUserId), PersonalMessageType::GiveLives, requestId, "");
    if (!m_world.Create(action, keys::kPersonalMessages, gift)) {
      return;
    }
    LivesRequestText lives = LivesRequestText::Read(Text(*request, keys::kContent));
    ++lives.given;
    m_world.Change(action, keys::kTeamMessages, *request, {{keys::kContent, lives.Write()}});
  }

  // Join requests to a world team are answered by its leaders, by the team's role.
  void AnswerJoinRequest(const JsonObject& request) {
    const std::string teamId = Text(request, keys::kTeamId);
    const std::string role = RoleOf(teamId);
    const bool isWaiting = IsType(request, TeamMessageType::RequestJoin) &&
                           Text(request, keys::kContent) == EnumName(JoinMessageState::Request);
    if (!isWaiting || IsStandInRecord(request) || (role != kAgrees && role != kRefuses)) {
      return;
    }
    const std::optional<JsonObject> leader = StandInWithRole(teamId, {MemberType::Leader, MemberType::CoLeader});
    Action action{.actor = leader.value_or(JsonObject())};
    const int64_t due = Whole(request, keys::kCreated) + kAnswerMinutes * kMinute;
    if (leader && Start(action, due, "answer/" + Text(request, keys::kId))) {
      const JoinMessageState answer = role == kAgrees ? JoinMessageState::Agree : JoinMessageState::Disagree;
      m_world.Change(action, keys::kTeamMessages, request, {{keys::kContent, EnumName(answer)}});
    }
  }

  // A stand-in whose request a real player agreed joins a few minutes later, as its client would.
  void JoinAsAgreed(const JsonObject& request) {
    const bool isAgreed = IsType(request, TeamMessageType::RequestJoin) &&
                          Text(request, keys::kContent) == EnumName(JoinMessageState::Agree);
    if (!isAgreed || !IsStandInRecord(request)) {
      return;
    }
    const std::optional<JsonObject> drifter = DrifterNamed(Text(request, keys::kUserId));
    const std::optional<JsonObject> team = Row(m_store, keys::kTeams, Text(request, keys::kTeamId));
    Action action{.actor = drifter.value_or(JsonObject())};
    const int64_t due = Whole(request, keys::kModified) + kAgreedJoinMinutes * kMinute;
    if (drifter && Start(action, due, "agreed/" + Text(request, keys::kId))) {
      if (team && Whole(*team, keys::kMemberCount) < m_capacity) {
        m_world.RunJoin(action, *team);
      }
      m_world.Delete(action, keys::kTeamMessages, request);
    }
  }

  // Stand-ins join a real player's open team, or ask to join a closed one, one every 10 minutes.
  void JoinRealTeam(const JsonObject& team, int64_t k) {
    const std::string teamId = Text(team, keys::kId);
    const JsonObject* drifter = DrifterFor(team, static_cast<uint64_t>(k));
    const int64_t due = Whole(team, keys::kCreated) + (k + 1) * kJoinStepMinutes * kMinute;
    std::string key = fmt::format("join/{}/{}", teamId, k);
    if (!drifter || !MayStart(due, key)) {
      return;
    }
    Action action{.actor = *drifter};
    if (!Start(action, due, std::move(key))) {
      return;
    }
    const std::optional<JsonObject> now = Row(m_store, keys::kTeams, teamId);
    if (!now || Whole(*now, keys::kMemberCount) >= m_capacity) {
      return;
    }
    if (Truth(*now, keys::kTeamType)) {
      m_world.RunJoin(action, *now);
      return;
    }
    const JsonObject request =
        TeamMessageBy(action.actor, teamId, TeamMessageType::RequestJoin, EnumName(JoinMessageState::Request));
    m_world.Create(action, keys::kTeamMessages, request);
  }

  // The first stand-in who joined a real player's team leaves it two hours later.
  void LeaveRealTeam(const JsonObject& team) {
    const std::string teamId = Text(team, keys::kId);
    std::optional<JsonObject> first;
    for (const JsonObject* member : MembersOf(teamId)) {
      if (IsStandInRecord(*member) && (!first || Whole(*member, keys::kCreated) < Whole(*first, keys::kCreated))) {
        first = *member;
      }
    }
    Action action{.actor = first.value_or(JsonObject())};
    if (first && Start(action, Whole(*first, keys::kCreated) + kLeaveMinutes * kMinute, "leave/" + teamId)) {
      m_world.RunLeave(action, team, *first);
    }
  }

  // A world team with a role answers a real player's join: one more stand-in joins, or the leader removes them.
  void AnswerNewcomer(const JsonObject& membership) {
    const std::string teamId = Text(membership, keys::kTeamId);
    const std::string role = RoleOf(teamId);
    if (IsStandInRecord(membership) || (role != kOverflows && role != kRemoves)) {
      return;
    }
    const std::string id = Text(membership, keys::kId);
    const int64_t joined = Whole(membership, keys::kCreated);
    if (role == kOverflows) {
      const std::optional<JsonObject> drifter = HighestDrifterFor(teamId);
      const std::optional<JsonObject> team = Row(m_store, keys::kTeams, teamId);
      Action action{.actor = drifter.value_or(JsonObject())};
      if (drifter && team && Start(action, joined + kOverflowMinutes * kMinute, "overflow/" + id)) {
        m_world.RunJoin(action, *team);
      }
      return;
    }
    const bool isPlainMember = EnumOf<MemberType>(membership, keys::kMemberType) == MemberType::Member;
    const std::optional<JsonObject> leader = StandInWithRole(teamId, {MemberType::Leader, MemberType::CoLeader});
    Action action{.actor = leader.value_or(JsonObject())};
    if (isPlainMember && leader && Start(action, joined + kRemovalMinutes * kMinute, "remove/" + id)) {
      m_world.RunRemoval(action, membership);
    }
  }

  std::optional<JsonObject> DrifterNamed(const std::string& userId) const {
    for (const Json& entry : m_drifters) {
      if (entry.is_object() && Text(entry.get_object(), keys::kUserId) == userId) {
        return entry.get_object();
      }
    }
    return std::nullopt;
  }

  TeamWorld& m_world;
  CloudTables& m_store;
  int64_t m_now;
  const WritersTurn& m_turn;
  RoundClock::time_point m_deadline;
  std::shared_ptr<const TeamSnapshots::Table> m_teams;
  std::shared_ptr<const TeamSnapshots::Table> m_members;
  std::vector<JsonObject> m_messages;
  /// Into the snapshots above.
  std::map<std::string, const JsonObject*, std::less<>> m_team_by_id;
  std::map<std::string, std::vector<const JsonObject*>, std::less<>> m_members_by_team;
  const JsonArray& m_drifters;
  int64_t m_capacity;
  std::optional<std::unique_lock<std::mutex>> m_held;
  /// After the turn, so that it ends first.
  std::optional<CloudTables::Transaction> m_transaction;
  bool m_ran = false;
  bool m_is_out_of_time = false;
};

void TeamWorld::RunDueActions(int64_t nowMilliseconds) {
  RunDueActions(nowMilliseconds, [] { return std::unique_lock<std::mutex>(); });
}

void TeamWorld::LoadOnce(int64_t nowMilliseconds, const WritersTurn& turn) {
  if (m_loaded) {
    return;
  }
  {
    const std::unique_lock held = turn();
    Load(m_store, m_world, nowMilliseconds);
  }
  for (const std::string& name : m_store.KeptNames(kActionMark)) {
    m_done.insert(name.substr(kActionMark.size()));
  }
  m_loaded = true;
}

bool TeamWorld::RunDueActions(int64_t nowMilliseconds, const WritersTurn& turn,
                              std::optional<std::chrono::milliseconds> time) {
  LoadOnce(nowMilliseconds, turn);
  m_next_due = std::numeric_limits<int64_t>::max();
  const auto deadline = time ? RoundClock::now() + *time : RoundClock::time_point::max();
  for (int round = 0; round < kMostRounds; ++round) {
    Plan plan(*this, nowMilliseconds, turn, deadline);
    const bool ran = plan.Run();
    if (plan.IsOutOfTime()) {
      break;
    }
    if (!ran) {
      // Its own writes are seen; any later one calls for another round.
      m_changes_seen = TablesChanges();
      return false;
    }
  }
  // Chains longer than a round runs, and actions left for its time, go on with the next round.
  m_changes_seen = -1;
  return true;
}

TeamWorld::Rounds::Rounds(std::function<bool()> round)
    : m_round(std::move(round)), m_thread([this](const std::stop_token& stop) { Run(stop); }) {}

TeamWorld::Rounds::~Rounds() {
  m_thread.request_stop();
  m_thread.join();
}

void TeamWorld::Rounds::Wake() {
  {
    const std::lock_guard lock(m_mutex);
    m_is_woken = true;
  }
  m_woken.notify_one();
}

void TeamWorld::Rounds::Run(const std::stop_token& stop) {
  while (!stop.stop_requested()) {
    {
      std::unique_lock lock(m_mutex);
      if (!m_woken.wait(lock, stop, [this] { return m_is_woken; })) {
        return;
      }
      m_is_woken = false;
    }
    for (bool is_left = true; is_left && !stop.stop_requested();) {
      const auto start = RoundClock::now();
      is_left = m_round();
      if (is_left) {
        std::unique_lock lock(m_mutex);
        m_woken.wait_for(lock, stop, RoundClock::now() - start, [] { return false; });
      }
    }
  }
}

bool TeamWorld::HasDueActions(int64_t nowMilliseconds) const {
  return !m_loaded || nowMilliseconds >= m_next_due || TablesChanges() != m_changes_seen;
}

int64_t TeamWorld::TablesChanges() const {
  int64_t changes = 0;
  for (const char* table : {keys::kTeams, keys::kMembers, keys::kTeamMessages, keys::kPersonalMessages}) {
    changes += m_store.Changes(table);
  }
  return changes;
}

void TeamWorld::Expect(int64_t due) {
  int64_t next = m_next_due;
  while (due < next && !m_next_due.compare_exchange_weak(next, due)) {
  }
}

bool TeamWorld::Claim(const std::string& action) {
  m_done.insert(action);
  return m_store.ClaimOnce(kActionMark + action);
}

void TeamWorld::RunJoin(const Action& action, const JsonObject& team) {
  const std::string teamId = Text(team, keys::kId);
  JsonObject membership = action.actor;
  membership[keys::kTeamId] = teamId;
  membership[keys::kMemberType] = static_cast<int64_t>(MemberType::Member);
  if (team.contains(keys::kLanguage)) {
    membership[keys::kLanguage] = team.at(keys::kLanguage);
  }
  if (!Create(action, keys::kMembers, membership)) {
    return;
  }
  Create(action, keys::kTeamMessages, TeamMessageBy(action.actor, teamId, TeamMessageType::JoinTip));
  SettleTeam(action, teamId);
}

void TeamWorld::RunLeave(const Action& action, const JsonObject& team, const JsonObject& membership) {
  const std::string teamId = Text(team, keys::kId);
  if (!Delete(action, keys::kMembers, membership)) {
    return;
  }
  Create(action, keys::kTeamMessages, TeamMessageBy(action.actor, teamId, TeamMessageType::LeaveTip));
  SettleTeam(action, teamId);
}

void TeamWorld::RunRemoval(const Action& action, const JsonObject& membership) {
  const std::string teamId = Text(membership, keys::kTeamId);
  if (!Delete(action, keys::kMembers, membership)) {
    return;
  }
  const std::string name = Text(membership, keys::kUserName);
  Create(action, keys::kTeamMessages, TeamMessageBy(action.actor, teamId, TeamMessageType::KickOutTip, name));
  const std::string removed = Text(membership, keys::kUserId);
  Create(action, keys::kPersonalMessages,
         PersonalMessageBy(action.actor, removed, PersonalMessageType::Blacklist, "", teamId));
  SettleTeam(action, teamId);
}

void TeamWorld::SettleTeam(const Action& action, const std::string& teamId) {
  const std::optional<JsonObject> team = Row(m_store, keys::kTeams, teamId);
  if (team) {
    Change(action, keys::kTeams, *team, TeamRules::TotalsOf(m_rules.MembersOf(teamId), action.due));
  }
}

bool TeamWorld::Allowed(const Action& action, const TeamAccess& access) const {
  const std::string id = action.ActorId();
  const std::string name = action.ActorName();
  TeamAccess as_stand_in = access;
  as_stand_in.callerId = id;
  as_stand_in.callerLoginName = name;
  return m_rules.Allows(as_stand_in);
}

bool TeamWorld::Create(const Action& action, const char* table, JsonObject record) {
  if (!Allowed(action, {.kind = TeamAccess::Kind::Create, .table = table, .sent = &record})) {
    return false;
  }
  if (m_rules.RepeatedRecord(table, record)) {
    return true;
  }
  static std::mt19937_64 random{std::random_device()()};
  const std::string id = fmt::format("{:08x}{:016x}", action.due / 1000, random());
  record[keys::kId] = id;
  record["_owner"] = action.ActorId();
  record[keys::kCreated] = action.due;
  record[keys::kModified] = action.due;
  record["_version"] = 1;
  if (!m_store.AddRecord(table, {.id = id, .owner = action.ActorId(), .json = WriteJson(record)})) {
    return false;
  }
  m_rules.Stored(table, record);
  return true;
}

bool TeamWorld::Change(const Action& action, const char* table, const JsonObject& stored, const JsonObject& changes) {
  if (!Allowed(action, {.kind = TeamAccess::Kind::Change, .table = table, .stored = &stored, .sent = &changes})) {
    return false;
  }
  JsonObject record = stored;
  for (const auto& [key, value] : changes) {
    record[key] = value;
  }
  m_rules.SettleTotals(table, changes, record, action.due);
  record[keys::kModified] = action.due;
  record["_version"] = Whole(stored, "_version") + 1;
  m_store.ChangeRecord(table, Text(stored, keys::kId), WriteJson(record));
  return true;
}

bool TeamWorld::Delete(const Action& action, const char* table, const JsonObject& stored) {
  if (!Allowed(action, {.kind = TeamAccess::Kind::Delete, .table = table, .stored = &stored})) {
    return false;
  }
  m_store.DeleteRecord(table, Text(stored, keys::kId));
  return true;
}

}  // namespace lh
