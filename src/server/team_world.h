#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>

#include "platform/core/json.h"
#include "platform/core/word_list.h"

namespace lh {

class CloudTables;
class TeamRules;
class TeamSnapshots;
struct TeamAccess;

/// What the team tables take from the baked content: the word list that their texts must pass, and the world of
/// other teams.
struct TeamContent {
  /// The setting that names another world file, such as one of hostile records for the windows' tests.
  static constexpr std::string_view kWorldSetting = "server.team_world";
  /// The setting of the number that the world's stand-ins draw from, such as the driver's seed; 0 when unset.
  static constexpr std::string_view kSeedSetting = "server.seed";

  WordList words;
  /// The world file's text; empty: no world.
  std::string world;
  uint64_t seed = 0;

  /// The game's word list and world, from the package folder; the world from the file that `kWorldSetting` names
  /// when it is set, and the seed from `kSeedSetting`. A part that is missing stays empty.
  static TeamContent FromPackage(const std::filesystem::path& contentFolder);
};

/// The other teams of the stand-in backend: a world of teams, members and messages of our own that fills the team
/// tables once, and the stand-in members of those teams, accounts that no login opens. Before the backend answers a
/// team request, each of their actions that is due runs, stamped with its own time, and writes through the store
/// under the same rules as a client: lives given to a real player's request, joins of a real player's open team,
/// requests to a closed one, a leave, leaders' answers to join requests by their team's role.
///
/// The world file is one object: "capacity" (the most members a stand-in joins up to), "drifters" (stand-ins of no
/// team, who join real players' teams: member keys), and "teams", each with "team" (its record's keys), an optional
/// "role", "members" (member keys, and "idleDays": how long since the record last changed) and "messages" (team
/// message keys, "minutesAgo", and a "fromMessage" that may be the index of an earlier message of the team). Every
/// sender is a member of the team or a drifter, named by "userId". The records are stored as the file gives them, so
/// that a file of hostile records reaches the game as it stands.
class TeamWorld {
 public:
  /// What a world team's stand-ins do beyond the common actions, by the team's "role".
  static constexpr std::string_view kAgrees = "agrees";
  static constexpr std::string_view kRefuses = "refuses";
  /// A stand-in joins 2 minutes after each real player, which pushes the newcomer of a full team out.
  static constexpr std::string_view kOverflows = "overflows";
  /// The leader removes each real player who joins as a plain member, 10 minutes later.
  static constexpr std::string_view kRemoves = "removes";

  /// Fills the team tables from the world file's text at `nowMilliseconds`, once for the database: a backend that
  /// already holds a world keeps it. Throws `std::runtime_error` for a file that is no world.
  static void Load(CloudTables& store, std::string_view world, int64_t nowMilliseconds);

  /// Its stand-ins act as `world`, the world file's text, tells them, and draw who joins a real player's team from
  /// `seed` and the team's name, and how many give to a real player's lives request from `seed` and the request's
  /// time: one seed plays alike on every run, whatever ids the backend gave the records. Its
  /// rounds read the team tables through `snapshots`. Throws `std::runtime_error` for a text that is no world.
  TeamWorld(CloudTables& store, const TeamRules& rules, TeamSnapshots& snapshots, std::string world, uint64_t seed = 0);

  /// The most members a team holds: the file's "capacity", 20 when it has none.
  static int64_t CapacityOf(std::string_view world);

  /// The writers' turn of the team tables, held while it lives.
  using WritersTurn = std::function<std::unique_lock<std::mutex>()>;
  /// A served round's actions stop once it has run this long, and the next round goes on with the rest, so that a
  /// backlog of thousands (a restart after downtime) is worked off a slice at a time.
  static constexpr std::chrono::milliseconds kServedRoundTime{20};

  /// Fills the tables with the world the first time, at `nowMilliseconds` and under the writers' turn; a game that
  /// never asks for a team spends no time on it. One call at a time, as for the rounds.
  void LoadOnce(int64_t nowMilliseconds, const WritersTurn& turn);
  /// Runs the actions of the stand-in members due by `nowMilliseconds` (milliseconds since 1970, the backend's clock),
  /// for `time` at most when it is given, else all of them; loads the world first when it is not. The round reads the
  /// tables beside the writers and takes their turn for each action alone, so that no writer waits for more than
  /// one. One round at a time: the caller keeps other rounds out. True when it stopped with actions left, which the
  /// next round goes on with.
  bool RunDueActions(int64_t nowMilliseconds, const WritersTurn& turn,
                     std::optional<std::chrono::milliseconds> time = std::nullopt);
  /// Every action due, for a caller that keeps the writers out itself.
  void RunDueActions(int64_t nowMilliseconds);
  /// Whether `RunDueActions` may do anything: before the world is loaded, after any write to the team tables since
  /// its last round, and once the earliest action that was waiting is due. Between those, a team request needs no
  /// round over the tables. Safe from any thread.
  bool HasDueActions(int64_t nowMilliseconds) const;
  bool IsLoaded() const { return m_loaded; }

  /// A served backend's rounds, beside its requests on a thread of their own: a team request that finds work due
  /// wakes them and is answered at once from the tables as they stand. A round that stops with actions left is
  /// followed by a rest as long as it ran, and then by the next, so that a backlog after downtime takes half of the
  /// writers' turns at most, and a request beside it keeps at least half its speed.
  class Rounds {
   public:
    /// `round` runs one round, and answers whether it left actions.
    explicit Rounds(std::function<bool()> round);
    ~Rounds();
    Rounds(const Rounds&) = delete;
    Rounds& operator=(const Rounds&) = delete;

    /// Safe from any thread; a wake while a round runs calls for another after it.
    void Wake();

   private:
    void Run(const std::stop_token& stop);

    std::function<bool()> m_round;
    std::mutex m_mutex;
    std::condition_variable_any m_woken;
    bool m_is_woken = false;
    std::jthread m_thread;
  };

  /// A stand-in's account id and login name are its member name ("userId"), which starts with this mark. No account
  /// that the backend makes has such an id, and no player may take such a name.
  static constexpr std::string_view kStandInMark = "standin.";
  static bool IsStandIn(std::string_view accountIdOrName) { return accountIdOrName.starts_with(kStandInMark); }
  /// A world file's member name as the stand-in's: with the mark in front unless it has one.
  static std::string StandInName(std::string_view userId);

 private:
  /// The mark that the store keeps of each action that ran.
  static inline const std::string kActionMark = "team_world/done/";

  struct Action;
  class Plan;

  /// Whether the action ran before, by the marks this backend has seen.
  bool HasRun(const std::string& action) const { return m_done.contains(action); }
  /// Claims the action for this database; false when it ran before.
  bool Claim(const std::string& action);
  /// Through the rules, as the stand-in; stamped with the action's time.
  bool Create(const Action& action, const char* table, JsonObject record);
  bool Change(const Action& action, const char* table, const JsonObject& stored, const JsonObject& changes);
  bool Delete(const Action& action, const char* table, const JsonObject& stored);
  bool Allowed(const Action& action, const TeamAccess& access) const;

  void RunJoin(const Action& action, const JsonObject& team);
  void RunLeave(const Action& action, const JsonObject& team, const JsonObject& membership);
  void RunRemoval(const Action& action, const JsonObject& membership);
  void SettleTeam(const Action& action, const std::string& teamId);

  /// An action found waiting for its time: the next round is due by then.
  void Expect(int64_t due);
  /// The store's count of writes to the team tables.
  int64_t TablesChanges() const;

  CloudTables& m_store;
  const TeamRules& m_rules;
  TeamSnapshots& m_snapshots;
  std::string m_world;
  std::atomic<bool> m_loaded = false;
  /// That count after the last round; -1 when another round is due whatever it is.
  std::atomic<int64_t> m_changes_seen = -1;
  /// The earliest time at which an action that the last round found waiting comes due.
  std::atomic<int64_t> m_next_due = std::numeric_limits<int64_t>::max();
  /// Of the world file: the drifters' member keys, the roles by team name, the most members a stand-in joins up to.
  JsonArray m_drifters;
  std::map<std::string, std::string, std::less<>> m_roles;
  int64_t m_capacity;
  uint64_t m_seed;
  /// The actions that ran, read from the store's marks with the first round: a round skips them without asking it.
  std::set<std::string, std::less<>> m_done;
};

}  // namespace lh
