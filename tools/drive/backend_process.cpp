#include "drive/backend_process.h"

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
#include "platform/core/text.h"
#include "platform/core/wall_clock.h"

namespace lh::drive {
namespace {

constexpr auto kPollStep = std::chrono::milliseconds(10);
constexpr int kPollsToEnd = 1000;

std::filesystem::path ServerProgram() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "lumenhall-server";
}

/// Its first line says where it listens: "Serving FOLDER at URL".
std::string ReadAddress(int from_server) {
  std::string line;
  for (char byte = 0; read(from_server, &byte, 1) == 1 && byte != '\n';) {
    line += byte;
  }
  constexpr std::string_view kAt = " at ";
  const size_t at = line.rfind(kAt);
  return line.starts_with("Serving ") && at != std::string::npos ? line.substr(at + kAt.size()) : "";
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
[[noreturn]] void BecomeServer(std::vector<char*>& argv, int to_driver) {
  dup2(to_driver, STDOUT_FILENO);
  execv(argv.front(), argv.data());
  _exit(EXIT_FAILURE);
}

}  // namespace

BackendProcess BackendProcess::Start(const std::string& database, const std::string& settings_file, int port) {
  std::vector<std::string> arguments = {ServerProgram().string(),
                                        "--port",
                                        std::to_string(port),
                                        "--database",
                                        database,
                                        "--content",
                                        Package::Folder().string(),
                                        "--clock",
                                        WallClock::UtcNow().ToString("yyyy-MM-dd HH:mm:ss")};
  if (!settings_file.empty()) {
    arguments.insert(arguments.end(), {"--settings", settings_file});
  }
  std::vector<char*> argv;
  for (std::string& argument : arguments) {
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) {
    throw CommandError("cannot make a pipe for lumenhall-server");
  }
  const auto [reading, writing] = pipe_ends;
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid == 0) {
    close(reading);
    BecomeServer(argv, writing);
  }
  close(writing);
  const std::string url = pid > 0 ? ReadAddress(reading) : "";
  close(reading);
  BackendProcess started{.pid = pid, .url = url, .port = PortOf(url)};
  if (url.empty()) {
    started.Stop();
    throw CommandError("lumenhall-server did not start; is it built beside the driver?");
  }
  return started;
}

void BackendProcess::Stop() {
  if (!IsRunning()) {
    return;
  }
  kill(pid, SIGTERM);
  for (int poll = 0; poll < kPollsToEnd && !HasEnded(pid); ++poll) {
    std::this_thread::sleep_for(kPollStep);
  }
  pid = 0;
}

}  // namespace lh::drive
