#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "drive/backend_process.h"
#include "platform/core/json_record.h"
#include "platform/core/log.h"

namespace lh::drive {

/// What one process of the game passes to the next at a `restart`.
struct Handover {
  int lines_read = 0;
  int32_t seed = 0;
  int64_t utc_ticks = 0;
  bool online = true;
  std::vector<std::string> allowed_errors;
  /// Where the script lies, which its relative level files are read from; empty for standard input.
  std::string script_folder;
  /// Where the stored values of `trace_keys` are written after each frame that changed them; empty for nowhere.
  std::string trace_file;
  std::vector<std::string> trace_keys;
  double answer_delay = 0;
  /// The device that the game plays as: each has a data folder of its own.
  std::string device = kFirstDevice;
  /// Where the backend keeps its database, which every device shares, in the process or in a `lumenhall-server`.
  std::string backend_folder;
  int server_pid = 0;
  std::string server_url;
  int server_port = 0;
  /// The `lumenhall-proxy` before that server, if a script put one there.
  int proxy_pid = 0;
  std::string proxy_url;
  std::string proxy_control_url;
  /// How many of the backend journal's lines `get backend` has shown.
  int backend_seen = 0;
  /// `events only` was given, and with these names: each device starts with the other events off.
  bool events_only = false;
  std::vector<std::string> events_kept;

  static constexpr const char* kFirstDevice = "A";

  LH_JSON_FIELDS(lines_read, seed, utc_ticks, online, allowed_errors, script_folder, trace_file, trace_keys,
                 answer_delay, device, backend_folder, server_pid, server_url, server_port, proxy_pid, proxy_url,
                 proxy_control_url, backend_seen, events_only, events_kept);
};

/// One process of the game under the driver: it runs frames on the fixed step, and watches the log for errors.
class Run : public Tracked {
 public:
  static constexpr double kLongestWait = 60;

  /// Where the data folder keeps the count of the ids that its device has drawn.
  static constexpr const char* kIdsDrawnFile = "ids_drawn";

  /// Plays as the device whose data are in `data_folder`; without one, ids are counted in this process alone.
  explicit Run(const Handover& start, const std::filesystem::path& data_folder = {});

  /// These throw `CommandError` as soon as the game has logged an error that is not allowed.
  void Frame();
  void For(double seconds);
  /// Also throws when the wait is in vain, or the game has quit meanwhile; `what` says what was waited for.
  void Until(const std::function<bool()>& condition, const std::string& what);
  void ThrowLoggedError();

  void Allow(std::string text) { m_allowed_errors.push_back(std::move(text)); }
  /// Calls `watcher` after every frame, until it is replaced; an empty one stops the calls. The benchmarks look at
  /// each frame with it.
  void WatchFrames(std::function<void()> watcher) { m_frame_watcher = std::move(watcher); }
  /// From now on, and after restarts, appends the stored values of `keys` to `file` after each frame that changed them.
  void Trace(std::string file, std::vector<std::string> keys);

  /// The `lumenhall-server` that the script started, if any.
  BackendProcess& Backend() { return m_backend; }
  /// The proxy that the script put before that server, if any.
  ProxyProcess& Proxy() { return m_proxy; }
  /// Where the game finds its server: the proxy's address while there is one, else the script's server's; empty for
  /// none that the script started.
  const std::string& ServerUrl() const { return m_proxy.IsRunning() ? m_proxy.url : m_backend.url; }
  /// Has the game speak to `ServerUrl` from now on, through restarts.
  void UseServerUrl() const;
  /// Stops the proxy and the server that the script started.
  void StopProcesses();
  /// The database file that every device's backend uses.
  std::string BackendDatabase() const;
  /// The requests that the backend has answered since the last call, in the game or in a server alike: method, path,
  /// status and body (JSON where it is), with secrets masked as its journal keeps them.
  Json NewBackendRequests();
  const std::string& Device() const { return m_device; }
  /// The next process plays as that device.
  void SwitchDevice(std::string name) { m_device = std::move(name); }

  /// From now on every device starts with every event off but these, unless its flags say otherwise.
  void KeepOnlyEvents(std::vector<std::string> kept);
  /// Puts `KeepOnlyEvents` to work on this process's data folder.
  void SwitchOffOtherEvents() const;

  bool HasBooted() const { return m_booted; }
  const std::string& ScriptFolder() const { return m_script_folder; }
  void MarkBooted() { m_booted = true; }

  Handover MakeHandover(int lines_read) const;

 private:
  void OnLogLine(LogLevel level, std::string_view line);
  void WriteTrace();
  void KeepPaceWithNetwork();
  std::filesystem::path BackendJournal() const;

  std::vector<std::string> m_allowed_errors;
  std::vector<std::string> m_errors;
  std::function<void()> m_frame_watcher;
  std::string m_script_folder;
  std::string m_trace_file;
  std::vector<std::string> m_trace_keys;
  std::string m_last_trace;
  std::string m_device;
  std::string m_backend_folder;
  BackendProcess m_backend;
  ProxyProcess m_proxy;
  int m_backend_seen = 0;
  std::optional<std::vector<std::string>> m_events_kept;
  bool m_booted = false;
  std::chrono::steady_clock::time_point m_last_frame_end;
};

/// A stored value as JSON, null when the key is missing.
Json StoredAsJson(std::string_view key);

}  // namespace lh::drive
