#pragma once

#include <sys/types.h>

#include <string>

#include "platform/core/json_fwd.h"

namespace lh::drive {

/// A `lumenhall-server` that a script started, beside the driver: the game in the driver speaks to it over HTTP. It
/// lives through the game's restarts, so its process id and address travel with them.
struct BackendProcess {
  pid_t pid = 0;
  std::string url;
  int port = 0;

  /// Starts one from beside the driver, on that database and port (0: a free one), with the game's settings file and
  /// clock, and waits until it listens. Throws `CommandError`.
  static BackendProcess Start(const std::string& database, const std::string& settings_file, int port);

  bool IsRunning() const { return pid > 0; }
  /// Asks it to end, and waits until it has; its address stays, as the game's does. Nothing for one that is not
  /// running.
  void Stop();
};

/// A `lumenhall-proxy` that a script put between the game and its `lumenhall-server`, beside the driver: it spoils
/// the answers of one route as it is told, and lives through the game's restarts as the server does.
struct ProxyProcess {
  pid_t pid = 0;
  /// Where the game sends what it means for its server.
  std::string url;
  /// Where the proxy is told what to spoil.
  std::string control_url;

  /// Starts one from beside the driver, passing every request on to the server at that address, and waits until it
  /// listens. Throws `CommandError`.
  static ProxyProcess Start(const std::string& server_url);

  bool IsRunning() const { return pid > 0; }
  /// From now on, in place of any earlier spoil: the members of `CorruptingProxy::Spoil` by their names, with the
  /// method and the fault by theirs, such as {"method": "GET", "path": "/api/*", "fault": "Refused", "status": 429}.
  /// Throws `CommandError` with the proxy's reason when it cannot.
  void Spoil(const JsonObject& spoil) const;
  /// From now on too, beside the spoils in place, as `CorruptingProxy::CorruptAlso`.
  void SpoilAlso(const JsonObject& spoil) const;
  /// Answers every route truly again.
  void Heal() const;
  /// Asks it to end, and waits until it has. Nothing for one that is not running.
  void Stop();
};

}  // namespace lh::drive
