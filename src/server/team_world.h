#pragma once

#include <cstdint>
#include <filesystem>

namespace lh {

class CloudTables;

/// The other teams of the stand-in backend: a world of teams, members and messages of our own that fills the team
/// tables once, and the stand-in members of those teams, accounts that no login opens. Before the backend answers a
/// team request, each of their actions that is due runs, stamped with its own time, and writes through the store
/// under the same rules as a client: lives given to a real player's request, joins of a real player's open team,
/// requests to a closed one, a leave, leaders' answers to join requests by their team's role.
class TeamWorld {
 public:
  // TODO(teams): the server, group 6: the world file, its loading and the stand-in members' actions.

  /// The world that ships with the backend, in the content folder; a setting may name another file.
  static std::filesystem::path DefaultFile(const std::filesystem::path& contentFolder);

  /// Fills the team tables from the file, once for the database: a backend that already holds the world keeps it.
  static void Load(CloudTables& store, const std::filesystem::path& file);

  explicit TeamWorld(CloudTables& store);

  /// Runs every action of the stand-in members due by `nowMilliseconds` (milliseconds since 1970, the backend's clock).
  void RunDueActions(int64_t nowMilliseconds);

 private:
  CloudTables& m_store;
};

}  // namespace lh
