#include <fmt/format.h>

#include <sys/resource.h>
#include <CLI/CLI.hpp>
#include <chrono>

#include <csignal>
#include <cstdio>
#include <functional>
#include <mutex>
#include <optional>

#include "platform/assets/package.h"
#include "platform/core/wall_clock.h"
#include "platform/device/data_folder.h"
#include "platform/device/settings.h"
#include "server/http_listener.h"
#include "server/served_stand_in.h"
#include "server/stand_in_server.h"
#include "server/team_world.h"

namespace {

constexpr int kDefaultPort = 8470;
constexpr int kHighestPort = 65535;

using Moment = std::chrono::steady_clock::time_point;

/// A clock that `--clock` set moves only when told to: before each request, by the real time since the one before.
void CatchUpClock(Moment& last) {
  const Moment now = std::chrono::steady_clock::now();
  lh::WallClock::Tick(std::chrono::duration<double>(now - last).count());
  last = now;
}

/// As many handles as the system lets this process have: the listener holds a handle for each connection, and several
/// for each that it may hold for those that wait for room.
void TakeAllHandles() {
  rlimit handles{};
  if (getrlimit(RLIMIT_NOFILE, &handles) == 0 && handles.rlim_cur < handles.rlim_max) {
    handles.rlim_cur = handles.rlim_max;
    setrlimit(RLIMIT_NOFILE, &handles);
  }
}

/// Serves until the process is interrupted or told to end.
void Serve(const std::string& content_folder, const lh::CloudFiles& cloud_files, const std::string& host, int port,
           bool has_set_clock) {
  if (!std::filesystem::is_directory(content_folder)) {
    throw std::runtime_error("there is no content folder at " + content_folder);
  }
  // Blocked before the listener's threads start, so that they inherit it and only the wait below sees these signals.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

  TakeAllHandles();
  lh::StandInServer server(content_folder, cloud_files);
  Moment last = std::chrono::steady_clock::now();
  std::mutex clock_turn;
  // The machine's clock needs no catching up, and the requests then take no turns for it.
  std::function<void(const lh::HttpRequest&)> catch_up_clock;
  if (has_set_clock) {
    catch_up_clock = [&](const lh::HttpRequest&) {
      const std::lock_guard lock(clock_turn);
      CatchUpClock(last);
    };
  }
  const lh::ServedStandIn listener(server, host, port, lh::HttpLimits::FromSettings(), catch_up_clock);
  fmt::print("Serving {} at {}\n", content_folder, listener.Url());
  std::fflush(stdout);

  int received = 0;
  sigwait(&stop_signals, &received);
}

}  // namespace

int main(int argc, char** argv) {
  std::string content_folder = lh::Package::Folder();
  std::string host = lh::HttpListener::kLoopback;
  int port = kDefaultPort;

  CLI::App options("Lumenhall's stand-in server, for games started with --server URL.");
  options.add_option("--content", content_folder, "Folder of baked content")->capture_default_str();
  options.add_option("--host", host, "Address to listen on")->capture_default_str();
  options.add_option("--port", port, "Port to listen on; 0 picks a free one")
      ->check(CLI::Range(0, kHighestPort))
      ->capture_default_str();
  std::string database;
  std::string records;
  std::string settings;
  std::string clock;
  options.add_option("--database", database, "The cloud backend's database; by default in the data folder");
  options.add_option("--records", records, "A JSON file of the operator's records, in place of the game's own");
  options.add_option("--settings", settings, "A settings file, as the game reads it");
  options.add_option("--clock", clock,
                     "The UTC time that the backend's clock starts at, such as \"2026-01-31 09:00:00\"; by default the "
                     "machine's");
  std::optional<uint64_t> seed;
  options.add_option("--seed", seed,
                     "The number that the team world's stand-ins draw from; by the settings by default");
  CLI11_PARSE(options, argc, argv);

  try {
    lh::Settings::Load(settings);
    if (seed) {
      lh::Settings::Set(lh::TeamContent::kSeedSetting, std::to_string(*seed));
    }
    if (!clock.empty()) {
      lh::WallClock::Set(lh::DateTime::Parse(clock).AsUtc());
    }
    lh::CloudFiles cloud_files = lh::CloudFiles::Beside(database, records);
    if (database.empty()) {
      std::filesystem::create_directories(lh::DataFolder::PlayerDefault());
      cloud_files = lh::CloudFiles::InFolder(lh::DataFolder::PlayerDefault());
      cloud_files.records = records;
    }
    Serve(content_folder, cloud_files, host, port, !clock.empty());
  } catch (const std::exception& error) {
    fmt::print(stderr, "lumenhall-server: {}\n", error.what());
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
