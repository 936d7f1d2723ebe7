#include "drive/run.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include "drive/arguments.h"
#include "drive/event_switches.h"
#include "drive/server_journal.h"
#include "platform/core/files.h"
#include "platform/core/format.h"
#include "platform/core/guid.h"
#include "platform/core/json.h"
#include "platform/core/random.h"
#include "platform/core/text.h"
#include "platform/core/wall_clock.h"
#include "platform/device/device.h"
#include "platform/device/launch_options.h"
#include "platform/engine.h"
#include "platform/net/http.h"
#include "platform/scene/loop.h"
#include "platform/scene/time.h"
#include "platform/store/prefs.h"
#include "server/stand_in_server.h"

namespace lh::drive {

Run::Run(const Handover& start, const std::filesystem::path& data_folder)
    : m_allowed_errors(start.allowed_errors),
      m_script_folder(start.script_folder),
      m_trace_file(start.trace_file),
      m_trace_keys(start.trace_keys),
      m_device(start.device),
      m_backend_folder(start.backend_folder),
      m_backend{.pid = start.server_pid, .url = start.server_url, .port = start.server_port},
      m_proxy{.pid = start.proxy_pid, .url = start.proxy_url, .control_url = start.proxy_control_url},
      m_backend_seen(start.backend_seen),
      m_events_kept(start.events_only ? std::optional(start.events_kept) : std::nullopt) {
  Log::SetSink(Callback(this, &Run::OnLogLine));
  Device::SetFacts({});
  Random::SetSeed(start.seed);
  // A device never draws an id that it drew before, in this script or an earlier one on the same data, and two devices
  // of one script, which start at different lines, draw different ones.
  Guid::SetSeed(start.seed + start.lines_read, data_folder.empty() ? data_folder : data_folder / kIdsDrawnFile);
  WallClock::Set(DateTime(start.utc_ticks).AsUtc());
  Http::SetReachability(start.online ? Reachability::LocalNetwork : Reachability::None);
  Http::SetAnswerDelay(start.answer_delay);
  if (!m_backend_folder.empty()) {
    StandInServer::KeepInProcessCloudIn(CloudFiles::InFolder(m_backend_folder));
    // A game on a `lumenhall-server` that the script started opens the same accounts.
    StandInServer::SupplyAccountPassword(CloudFiles::InFolder(m_backend_folder));
  }
}

Handover Run::MakeHandover(int lines_read) const {
  return {.lines_read = lines_read,
          .seed = Random::GetSeed(),
          .utc_ticks = WallClock::UtcNow().Ticks(),
          .online = Http::IsReachable(),
          .allowed_errors = m_allowed_errors,
          .script_folder = m_script_folder,
          .trace_file = m_trace_file,
          .trace_keys = m_trace_keys,
          .answer_delay = Http::AnswerDelay(),
          .device = m_device,
          .backend_folder = m_backend_folder,
          .server_pid = m_backend.pid,
          .server_url = m_backend.url,
          .server_port = m_backend.port,
          .proxy_pid = m_proxy.pid,
          .proxy_url = m_proxy.url,
          .proxy_control_url = m_proxy.control_url,
          .backend_seen = m_backend_seen,
          .events_only = m_events_kept.has_value(),
          .events_kept = m_events_kept.value_or(std::vector<std::string>())};
}

void Run::UseServerUrl() const {
  LaunchOptions::UseServer(ServerUrl());
  if (m_booted) {
    Http::UseServer(ServerUrl());
  }
}

void Run::StopProcesses() {
  m_proxy.Stop();
  m_backend.Stop();
}

std::string Run::BackendDatabase() const {
  return CloudFiles::InFolder(m_backend_folder).database.string();
}

// A server that the script did not start is found by its address.
std::filesystem::path Run::BackendJournal() const {
  const std::string& server = LaunchOptions::Current().server;
  if (!m_backend.url.empty() || server.empty()) {
    return CloudFiles::InFolder(m_backend_folder).journal;
  }
  const std::optional<std::filesystem::path> journal = FindServerJournal(server);
  if (!journal) {
    throw CommandError("no lumenhall-server of this user listens at " + server + " on this machine");
  }
  return *journal;
}

Json Run::NewBackendRequests() {
  const std::vector<std::string> lines = Split(ReadFile(BackendJournal()).value_or(""), '\n', EmptyPieces::Drop);
  JsonArray requests;
  // A full journal starts a new file.
  const int first = std::cmp_less(lines.size(), m_backend_seen) ? 0 : m_backend_seen;
  for (size_t i = first; i < lines.size(); ++i) {
    std::optional<Json> request = TryParseJson(lines[i]);
    if (!request || !request->is_object()) {
      continue;
    }
    JsonObject& fields = request->as_object();
    // The journal holds the content server's requests too.
    if (const Json* path = fields.if_contains("path");
        path && path->is_string() && !path->as_string().starts_with("/api/")) {
      continue;
    }
    fields.erase("headers");
    if (const Json* body = fields.if_contains("body"); body && body->is_string()) {
      fields["body"] = TryParseJson(body->as_string()).value_or(*body);
    }
    requests.push_back(std::move(*request));
  }
  m_backend_seen = static_cast<int>(lines.size());
  return Json(std::move(requests));
}

void Run::KeepOnlyEvents(std::vector<std::string> kept) {
  m_events_kept = std::move(kept);
  SwitchOffOtherEvents();
}

void Run::SwitchOffOtherEvents() const {
  if (m_events_kept) {
    SwitchOffEventsBut(*m_events_kept);
  }
}

void Run::Trace(std::string file, std::vector<std::string> keys) {
  m_trace_file = std::move(file);
  m_trace_keys = std::move(keys);
  m_last_trace.clear();
}

// A frame run at full speed would leave a server in another process no time to answer, so frames keep to real time
// while a request is on the network.
void Run::KeepPaceWithNetwork() {
  const auto now = std::chrono::steady_clock::now();
  const auto step_end = m_last_frame_end + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(Engine::kFixedStep));
  if (Http::IsAwaitingNetwork() && now < step_end) {
    std::this_thread::sleep_until(step_end);
  }
  m_last_frame_end = std::chrono::steady_clock::now();
}

void Run::Frame() {
  // A game that has quit runs no more frames, as its process would have ended.
  if (Loop::IsQuitting()) {
    return;
  }
  Engine::RunFrame();
  // At once, so that a kill can find the store a frame committed without its line for microseconds at most, not for
  // the wait on the network below.
  WriteTrace();
  KeepPaceWithNetwork();
  if (m_frame_watcher) {
    m_frame_watcher();
  }
  ThrowLoggedError();
}

// The frame has committed what it wrote, so each line is what the file held at the end of some frame.
void Run::WriteTrace() {
  if (m_trace_file.empty()) {
    return;
  }
  JsonArray values;
  for (const std::string& key : m_trace_keys) {
    values.push_back(StoredAsJson(key));
  }
  std::string line = WriteJson(Json(std::move(values)));
  if (line == m_last_trace) {
    return;
  }
  std::ofstream(m_trace_file, std::ios::app) << line << '\n' << std::flush;
  m_last_trace = std::move(line);
}

void Run::For(double seconds) {
  for (double frames = std::round(seconds / Engine::kFixedStep); frames > 0; --frames) {
    Frame();
  }
}

void Run::Until(const std::function<bool()>& condition, const std::string& what) {
  const double deadline = Time::PreciseReal() + kLongestWait;
  while (!condition()) {
    // Its frames have stopped, and with them its clock: the wait would never end.
    if (Loop::IsQuitting()) {
      throw CommandError("the game quit while waiting for " + what);
    }
    if (Time::PreciseReal() > deadline) {
      throw CommandError(Format("waited {0} s for {1}", kLongestWait, what));
    }
    Frame();
  }
}

void Run::ThrowLoggedError() {
  if (!m_errors.empty()) {
    throw CommandError("the game logged an error: " + Join(std::exchange(m_errors, {}), "\n  and: "));
  }
}

void Run::OnLogLine(LogLevel level, std::string_view line) {
  const auto tolerates = [line](const std::string& text) { return Contains(line, text); };
  if (level < LogLevel::ContentFault) {
    std::fprintf(stderr, "%s\n", std::string(line).c_str());
  } else if (std::ranges::none_of(m_allowed_errors, tolerates)) {
    m_errors.emplace_back(line);
  }
}

Json StoredAsJson(std::string_view key) {
  const std::optional<PrefValue> value = Prefs::Get(key);
  return value ? std::visit([](const auto& held) { return ToJson(held); }, *value) : Json();
}

}  // namespace lh::drive
