#pragma once

#include <memory>
#include <string>

#include "cloud/cloud_login_manager.h"
#include "cloud/rest/cloud_config.h"
#include "framework/framework_test.h"
#include "platform/core/wall_clock.h"
#include "server/cloud_tables.h"
#include "server/stand_in_server.h"
#include "support/temp_folder.h"
#include "teams/team_manager.h"

namespace lh {

/// The team service against the cloud backend, in-process, on a database of its own, with a player logged in whose
/// teams are switched on. A path part set in `m_refused` makes the backend answer 500 to each request for it. The
/// game's own writes go through the backend and its team rules; what a test seeds goes straight to the store.
class TeamTest : public FrameworkTest, public Tracked {
 protected:
  struct Account {
    std::string name;
    std::string id;
    std::string token;
  };

  TeamTest();
  ~TeamTest() override;

  /// Registers an account of the backend.
  Account SignUp(const std::string& name);
  /// Makes it the account logged in.
  void LogIn(const Account& account);
  /// Stores a record as that account's, straight in the backend's tables as the world's records are, past the team
  /// rules: the other players' state a test starts from, which no single client write could make. Its id.
  std::string Seed(const Account& account, const char* table, const std::string& record);
  /// Sets keys of a stored record straight in the store, as `Seed` does, backend keys such as "_modified" too.
  void ChangeStored(const char* table, const std::string& id, const JsonObject& changes);
  /// Renames the account on the backend, as a games-service sign-in does.
  void Rename(const Account& account, const std::string& loginName);
  /// The record as the backend holds it; null when it has none.
  Json Stored(const Account& account, const char* table, const std::string& id);

  /// `DetectActive`, `InitData` and `RequestData`, as a home state does; then the answers.
  void StartService();
  static void Settle() { RunFrames(6); }
  /// The requests the backend has had since the last call, as "METHOD path".
  std::vector<std::string> TakeRequests() { return std::exchange(m_seen, {}); }

  TempFolder m_root;
  /// The backend's tables, on the same database as `m_server`.
  std::unique_ptr<CloudTables> m_store;
  int m_seeded = 0;
  std::shared_ptr<StandInServer> m_server;
  std::string m_refused;
  std::vector<std::string> m_seen;
  Ref<CloudInitializing> m_config;
  CloudLoginManager m_login;
  TeamManager m_teams;
  Account m_player;
};

}  // namespace lh
