#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/json.h"

namespace lh::sweep {

/// One kind of write that the game sends to the backend, as the sweep tells writes apart and spoils them: a route,
/// and for a route that carries several kinds of record (the team messages, say) the member of the body that names
/// the kind. Taken from the backend's journal of a run, so that a write added to the game is swept without being named.
struct WriteKind {
  std::string method;
  /// The path with its ids and the app's name as "*", as the corrupting proxy matches paths.
  std::string path;
  /// The text of the body that tells this kind from the route's others, such as `"messageType":7`; empty when the
  /// route carries one kind.
  std::string asking;

  std::string Name() const;
  bool operator==(const WriteKind&) const = default;
};

/// The kind of one request of the backend's journal, as `get backend` lists them; none for a read.
std::optional<WriteKind> KindOf(const Json& entry, std::string_view app_id);

/// Where in a run of the tour a kind of write was first seen: the step after which the journal held it.
struct Sighting {
  WriteKind kind;
  size_t step = 0;
};

/// Adds the writes of one look at the journal that `seen` lacks, each at that step.
void NoteWrites(const Json& journal, size_t step, std::string_view app_id, std::vector<Sighting>& seen);

/// A way the answer to a write goes wrong, as the driver's `proxy spoil` gives it.
struct Failure {
  const char* name;
  const char* fault;
  const char* members;
};

/// Answered 500 once stored, and before it was stored; stored and never answered; refused 429 unstored; answered
/// after several seconds.
inline constexpr Failure kFailures[] = {
    {"500", "ServerError", "{}"},
    {"500 unstored", "Refused", R"({"status": 500})"},
    {"lost", "Drip", R"({"drip_seconds": 3600})"},
    {"429", "Refused", R"({"status": 429})"},
    {"late", "Drip", R"({"drip_seconds": 0.04})"},
};

/// How long after its write went out the game is closed.
inline constexpr double kClosingSeconds[] = {0, 5, 30};

/// The player's road through the features, read from a driver script: its steps one command each, every `run` cut into
/// pieces of `kRunPiece` so that a write is caught within one piece of being sent. A line "# part: NAME" starts a part
/// of the road. In a part, the lines after a "# between" are what happens elsewhere once the game has closed, before
/// it starts again (a mate's device collecting what the player sent, say), and those after a "# again" what a player
/// does at a later start to try the part again; neither is played on the road itself.
struct Tour {
  static constexpr double kRunPiece = 0.5;

  struct Part {
    std::string name;
    size_t first_step = 0;
    std::vector<std::string> between;
    std::vector<std::string> again;
  };

  /// "NAME=VALUE" of the script's "# environment:" line.
  std::vector<std::string> environment;
  std::vector<std::string> steps;
  std::vector<Part> parts;
  /// The step after `server start`, where a spoil can begin.
  size_t spoil_from = 0;

  /// The part that holds that step.
  const Part& PartOf(size_t step) const;
};

Tour ReadTour(std::string_view script);

/// What the sweep reads of the backend's records: accounts, records by bucket, and the backend's own marks of each
/// life given.
struct Records {
  struct Account {
    std::string id;
    std::string login_name;
    JsonObject keys;
  };

  std::vector<Account> accounts;
  std::map<std::string, std::vector<JsonObject>> buckets;
  /// The marks "REQUEST/ACCOUNT" of each life an account gave to a lives request.
  std::vector<std::string> lives_given;
};

/// Reads the backend's database, which may be open in a running server.
Records ReadRecords(const std::filesystem::path& database);

/// What the game and the backend hold at one moment of a run.
struct Moment {
  Records records;
  /// The login name of the device whose store was read: the rewards are checked for its account.
  std::string device;
  /// The player's coins and gems as the device's store holds them; none once the device has forgotten the player.
  std::optional<int64_t> coins;
  std::optional<int64_t> gems;
};

/// What the records say went wrong between two moments of one device's play: a reward paid other than once for each
/// record that earns it, a gift claimed twice, a count that the records that make it do not give, a deleted account
/// whose data came back. Each a line for a person to read; none when all holds.
std::vector<std::string> RecordFaults(const Moment& before, const Moment& after);

/// Whether the game was left waiting: after `seconds`, the windows stand as they stood when the write went out, while
/// in a run whose write was answered the window on top then had gone by that time.
bool IsLeftWaiting(const std::vector<std::string>& at_write, const std::vector<std::string>& at_close,
                   const std::vector<std::string>& answered_at_close);

}  // namespace lh::sweep
