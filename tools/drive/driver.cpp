#include "drive/driver.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <map>
#include <system_error>

#include "drive/commands.h"
#include "platform/core/text.h"
#include "platform/device/settings.h"
#include "platform/engine.h"
#include "platform/scene/loop.h"
#include "platform/scene/screen.h"
#include "server/team_world.h"

namespace lh::drive {
namespace {

int Checked(int result, const std::string& what) {
  if (result < 0) {
    throw std::system_error(errno, std::generic_category(), what);
  }
  return result;
}

/// Byte by byte, so that the next process finds the script just where this one left it.
std::optional<std::string> ReadLine(int file) {
  std::string line;
  for (char byte = 0; read(file, &byte, 1) == 1; line += byte) {
    if (byte == '\n') {
      return line;
    }
  }
  return line.empty() ? std::nullopt : std::optional(line);
}

/// A data folder that lasts through all restarts of one script.
class FreshFolder {
 public:
  FreshFolder() : m_path(std::filesystem::temp_directory_path() / "lumenhall-drive-XXXXXX") {
    Checked(mkdtemp(m_path.data()) ? 0 : -1, "cannot make a data folder");
  }

  ~FreshFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }

  const std::string& Path() const { return m_path; }

 private:
  std::string m_path;
};

/// The data folders of the devices that a script plays as: the first is the driver's own, the others fresh ones.
class DeviceFolders {
 public:
  explicit DeviceFolders(const std::string& first) { m_folders.emplace(Handover::kFirstDevice, first); }

  const std::string& Of(const std::string& device) {
    auto found = m_folders.find(device);
    if (found == m_folders.end()) {
      found = m_folders.emplace(device, m_fresh.emplace_back().Path()).first;
    }
    return found->second;
  }

 private:
  std::deque<FreshFolder> m_fresh;
  std::map<std::string, std::string> m_folders;
};

/// A device's name is a word of letters, digits, "-" and "_"; "id" is the `device id` command.
bool IsDeviceName(std::string_view name) {
  const auto is_allowed = [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; };
  return !name.empty() && name != "id" && std::ranges::all_of(name, is_allowed);
}

/// Plays the script in this process, from the start or from a `restart`, to its end or the next `restart`.
class ScriptPlayer {
 public:
  ScriptPlayer(const DriverOptions& options, int script, const Handover& start)
      : m_options(options), m_script(script), m_run(start, options.launch.data_dir), m_line_number(start.lines_read) {}

  int Play(int handover_pipe) {
    try {
      m_options.launch.Apply(LaunchOptions::DefaultData::Fresh);
      // The game's own backend draws its stand-ins from the script's seed, as a `lumenhall-server` it starts does.
      Settings::Set(TeamContent::kSeedSetting, std::to_string(m_options.seed));
      m_run.SwitchOffOtherEvents();
      if (!m_run.ServerUrl().empty()) {
        m_run.UseServerUrl();
      }
      Screen::FitInWindow(m_options.size);
      const bool restarts = PlayLines();
      Engine::Shutdown();
      m_run.ThrowLoggedError();
      if (!restarts) {
        m_run.StopProcesses();
        return EXIT_SUCCESS;
      }
      dprintf(handover_pipe, "%s\n", WriteJson(ToJson(m_run.MakeHandover(m_line_number))).c_str());
      return EXIT_SUCCESS;
    } catch (const std::exception& error) {
      m_run.StopProcesses();
      const char* script_name = m_options.script.empty() ? "input" : m_options.script.c_str();
      std::fprintf(stderr, "%s:%d: %s: %s\n", script_name, m_line_number, m_line.c_str(), error.what());
      return EXIT_FAILURE;
    }
  }

 private:
  /// True if it stopped at a `restart`.
  bool PlayLines() {
    if (m_line_number > 0) {
      m_line = "restart";
      PerformAndPrint("boot");
    }
    while (const std::optional<std::string> line = ReadLine(m_script)) {
      ++m_line_number;
      m_line = Trim(*line);
      if (EndsThisProcess()) {
        return true;
      }
      if (!m_line.empty() && !m_line.starts_with('#')) {
        PerformAndPrint(m_line);
      }
    }
    m_line = "at the end";
    return false;
  }

  /// `restart` goes on in a new process, and so does `device NAME`, as that device.
  bool EndsThisProcess() {
    const std::vector<std::string> words = Split(m_line, " \t", EmptyPieces::Drop);
    if (words.size() == 2 && words[0] == "device" && words[1] != "id") {
      if (!IsDeviceName(words[1])) {
        throw CommandError("a device's name is letters, digits, \"-\" and \"_\"");
      }
      m_run.SwitchDevice(words[1]);
      return true;
    }
    // A game that has quit is booted again in a new process.
    const bool boots_again = words.size() == 1 && words[0] == "boot" && Loop::IsQuitting();
    return boots_again || (words.size() == 1 && words[0] == "restart");
  }

  void PerformAndPrint(std::string_view line) {
    const Reply reply = Perform(m_run, line);
    std::puts(reply ? WriteJson(*reply).c_str() : "ok");
    std::fflush(stdout);
  }

  const DriverOptions& m_options;
  int m_script;
  Run m_run;
  int m_line_number;
  std::string m_line = "at the start";
};

struct Outcome {
  bool succeeded = false;
  std::optional<Handover> restart;
};

Outcome PlayInChild(const DriverOptions& options, int script, const Handover& start) {
  int pipe_ends[2];
  Checked(pipe2(pipe_ends, O_CLOEXEC), "cannot make a pipe");
  const auto [reading, writing] = pipe_ends;
  const pid_t child = Checked(fork(), "cannot start the game");
  if (child == 0) {
    const int code = ScriptPlayer(options, script, start).Play(writing);
    std::exit(code);
  }
  close(writing);
  const std::optional<std::string> handover = ReadLine(reading);
  close(reading);

  int status = 0;
  Checked(waitpid(child, &status, 0), "cannot wait for the game");
  if (WIFSIGNALED(status)) {
    std::fprintf(stderr, "the game ended with: %s\n", strsignal(WTERMSIG(status)));
  }
  return {status == 0, handover ? std::optional(FromJson<Handover>(ParseJson(*handover))) : std::nullopt};
}

/// A `lumenhall-server` that a script started outlives the game's process that started it, and so becomes this one's
/// child, to be reaped here once it has ended.
void AdoptOrphans() {
  Checked(prctl(PR_SET_CHILD_SUBREAPER, 1), "cannot adopt the servers that a script starts");
}

void ReapEndedOrphans() {
  while (waitpid(-1, nullptr, WNOHANG) > 0) {
  }
}

}  // namespace

int Drive(DriverOptions options) {
  AdoptOrphans();
  const int script =
      options.script.empty() ? STDIN_FILENO : Checked(open(options.script.c_str(), O_RDONLY), options.script);
  std::optional<FreshFolder> fresh_folder;
  if (options.launch.data_dir.empty()) {
    options.launch.data_dir = fresh_folder.emplace().Path();
  }

  DeviceFolders devices(options.launch.data_dir);

  const std::string folder =
      options.script.empty() ? std::string() : std::filesystem::path(options.script).parent_path().string();
  Outcome outcome{true, Handover{.seed = options.seed,
                                 .utc_ticks = options.utc_now.Ticks(),
                                 .script_folder = folder,
                                 .backend_folder = options.launch.data_dir}};
  while (outcome.succeeded && outcome.restart) {
    options.launch.data_dir = devices.Of(outcome.restart->device);
    outcome = PlayInChild(options, script, *outcome.restart);
    ReapEndedOrphans();
  }
  return outcome.succeeded ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace lh::drive
