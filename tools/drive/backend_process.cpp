#include "drive/backend_process.h"

#include <fmt/format.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "drive/arguments.h"
#include "platform/assets/package.h"
#include "platform/core/json.h"
#include "platform/core/text.h"
#include "platform/core/wall_clock.h"
#include "platform/device/settings.h"
#include "platform/net/http_message.h"
#include "server/team_world.h"

namespace lh::drive {
namespace {

constexpr auto kPollStep = std::chrono::milliseconds(10);
constexpr int kPollsToEnd = 1000;
/// Where the proxy takes a spoil (PUT) and heals (DELETE).
constexpr const char* kSpoilPath = "/spoil";

std::filesystem::path ProgramBeside(std::string_view name) {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
}

std::string FirstLine(int from_program) {
  std::string line;
  for (char byte = 0; read(from_program, &byte, 1) == 1 && byte != '\n';) {
    line += byte;
  }
  return line;
}

/// The text after `before` up to the next space, in the line that a program printed to say where it listens.
std::string AddressAfter(const std::string& line, std::string_view before) {
  const size_t start = line.rfind(before);
  if (start == std::string::npos) {
    return "";
  }
  const std::string_view rest = std::string_view(line).substr(start + before.size());
  return std::string(rest.substr(0, rest.find(' ')));
}

int PortOf(const std::string& url) {
  return TryParse<int32_t>(url.substr(url.rfind(':') + 1)).value_or(0);
}

/// A process that is not this one's child cannot be waited for; it has ended once it is gone or a zombie.
bool HasEnded(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, WNOHANG) == pid) {
    return true;
  }
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string pid_field;
  std::string name;
  std::string state;
  return !(stat >> pid_field >> name >> state) || state == "Z";
}

/// Between the fork and the program's start only what cannot take a lock runs, as the game has threads.
[[noreturn]] void BecomeProgram(std::vector<char*>& argv, int to_driver) {
  dup2(to_driver, STDOUT_FILENO);
  execv(argv.front(), argv.data());
  _exit(EXIT_FAILURE);
}

struct Started {
  pid_t pid = 0;
  /// What it printed first, which says where it listens; empty if it did not start.
  std::string first_line;
};

/// Starts the program from beside the driver, and waits for its first line.
Started StartBeside(std::string_view program, std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), ProgramBeside(program).string());
  std::vector<char*> argv;
  for (std::string& argument : arguments) {
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) {
    throw CommandError(fmt::format("cannot make a pipe for {}", program));
  }
  const auto [reading, writing] = pipe_ends;
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid == 0) {
    close(reading);
    BecomeProgram(argv, writing);
  }
  close(writing);
  Started started{.pid = pid, .first_line = pid > 0 ? FirstLine(reading) : ""};
  close(reading);
  return started;
}

/// Asks it to end, and waits until it has.
void StopProcess(pid_t pid) {
  kill(pid, SIGTERM);
  for (int poll = 0; poll < kPollsToEnd && !HasEnded(pid); ++poll) {
    std::this_thread::sleep_for(kPollStep);
  }
}

/// Throws with the proxy's reason unless it has done as it was told.
void Tell(const httplib::Result& answer) {
  if (!answer) {
    throw CommandError("lumenhall-proxy does not answer");
  }
  if (answer->status >= http_status::kBadRequest) {
    throw CommandError(answer->body);
  }
}

}  // namespace

BackendProcess BackendProcess::Start(const std::string& database, const std::string& settings_file, int port) {
  std::vector<std::string> arguments = {"--port",     std::to_string(port),
                                        "--database", database,
                                        "--content",  Package::Folder().string(),
                                        "--clock",    WallClock::UtcNow().ToString("yyyy-MM-dd HH:mm:ss"),
                                        "--seed",     Settings::Get(TeamContent::kSeedSetting, "0")};
  if (!settings_file.empty()) {
    arguments.insert(arguments.end(), {"--settings", settings_file});
  }
  const Started started = StartBeside("lumenhall-server", std::move(arguments));
  // "Serving FOLDER at URL".
  const std::string url = started.first_line.starts_with("Serving ") ? AddressAfter(started.first_line, " at ") : "";
  BackendProcess backend{.pid = started.pid, .url = url, .port = PortOf(url)};
  if (url.empty()) {
    backend.Stop();
    throw CommandError("lumenhall-server did not start; is it built beside the driver?");
  }
  return backend;
}

void BackendProcess::Stop() {
  if (IsRunning()) {
    StopProcess(pid);
  }
  pid = 0;
}

ProxyProcess ProxyProcess::Start(const std::string& server_url) {
  const Started started = StartBeside("lumenhall-proxy", {"--to", server_url});
  // "Proxying SERVER at URL spoiled from URL".
  ProxyProcess proxy{.pid = started.pid,
                     .url = AddressAfter(started.first_line, " at "),
                     .control_url = AddressAfter(started.first_line, " spoiled from ")};
  if (proxy.url.empty() || proxy.control_url.empty()) {
    proxy.Stop();
    throw CommandError("lumenhall-proxy did not start; is it built beside the driver?");
  }
  return proxy;
}

void ProxyProcess::Spoil(const JsonObject& spoil) const {
  Tell(httplib::Client(control_url).Put(kSpoilPath, WriteJson(spoil), "application/json"));
}

void ProxyProcess::SpoilAlso(const JsonObject& spoil) const {
  Tell(httplib::Client(control_url).Post(kSpoilPath, WriteJson(spoil), "application/json"));
}

void ProxyProcess::Heal() const {
  Tell(httplib::Client(control_url).Delete(kSpoilPath));
}

void ProxyProcess::Stop() {
  if (IsRunning()) {
    StopProcess(pid);
  }
  pid = 0;
}

}  // namespace lh::drive
