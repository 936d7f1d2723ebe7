#pragma once

#include <sys/types.h>

#include <string>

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

}  // namespace lh::drive
