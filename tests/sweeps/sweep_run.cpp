#include "sweeps/sweep_run.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>

#include "platform/core/text.h"
#include "server/cloud_routes.h"
#include "server/cloud_service.h"
#include "support/temp_folder.h"

extern char** environ;

namespace lh::sweep {

namespace {

/// Seconds of play at each later start before the player tries the part again, time for the start's own settling.
constexpr double kStartSeconds = 8;
/// How long the sweep waits where the tour awaits a window at a later start, which may rightly never come.
constexpr double kAwaitAgainSeconds = 3;
/// The steps in which a later start is run while its loading screen shows.
constexpr double kLoadingStepSeconds = 0.5;
/// As long as the driver's `await` waits.
constexpr double kAwaitSeconds = 60;
/// The device that a driver's script starts as.
constexpr std::string_view kFirstDevice = "A";

/// The words as a program's arguments or environment, ended by null.
std::vector<char*> Pointers(std::vector<std::string>& words) {
  std::vector<char*> pointers;
  for (std::string& word : words) {
    pointers.push_back(word.data());
  }
  pointers.push_back(nullptr);
  return pointers;
}

/// What the driver said last on its errors' stream, which names the line it failed on.
std::string LastLineOf(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  std::string last;
  while (std::getline(in, line)) {
    if (!line.empty()) {
      last = line;
    }
  }
  return last;
}

/// The windows shown, the one on top last.
std::vector<std::string> Windows(DriverSession& driver) {
  std::vector<std::string> names;
  const Json windows = driver.Ask("get windows");
  if (windows.is_array()) {
    for (const Json& name : windows.as_array()) {
      names.emplace_back(name.is_string() ? std::string_view(name.as_string()) : "?");
    }
  }
  return names;
}

/// A number of the device's store; none when the store holds none.
std::optional<int64_t> StoredNumber(DriverSession& driver, std::string_view key) {
  const Json value = driver.Ask(fmt::format("get store {}", key));
  if (value.is_int64()) {
    return value.as_int64();
  }
  if (value.is_string()) {
    return std::stoll(std::string(value.as_string()));
  }
  return std::nullopt;
}

/// The backend's database, which the driver keeps in the first device's folder.
std::filesystem::path DatabaseIn(const std::filesystem::path& folder) {
  return CloudFiles::InFolder(folder).database;
}

/// The device's login name, as its data folder keeps it.
std::string DeviceIdIn(const std::filesystem::path& folder) {
  std::ifstream in(folder / "device_id");
  std::string id;
  std::getline(in, id);
  return id;
}

/// `folder` is the first device's, which holds the backend's database; `device` the one that plays now.
Moment TakeMoment(DriverSession& driver, const std::filesystem::path& folder, std::string_view device) {
  Moment moment;
  if (std::filesystem::exists(DatabaseIn(folder))) {
    moment.records = ReadRecords(DatabaseIn(folder));
  }
  // The other devices' folders are the driver's own; their rewards are not checked.
  moment.device = device == kFirstDevice ? DeviceIdIn(folder) : std::string(device);
  moment.coins = StoredNumber(driver, "UserCoin");
  moment.gems = StoredNumber(driver, "UserMoney");
  return moment;
}

/// Whether that window is open, if still opening, or that state is current.
bool HasCome(DriverSession& driver, const std::string& awaited) {
  const std::vector<std::string> open = Windows(driver);
  return std::ranges::find(open, awaited) != open.end() || driver.Send("get state") == WriteJson(Json(awaited));
}

/// Asked of a window's node only while the window is open, as the driver fails a path that names no node; the home's
/// buttons stand always.
bool IsShown(DriverSession& driver, std::string_view path) {
  const std::string window = Split(path, '/').front();
  const std::vector<std::string> open = Windows(driver);
  const bool is_window = window.starts_with("UI");
  return (!is_window || std::ranges::find(open, window) != open.end()) &&
         driver.Send(fmt::format("get shown {}", path)) == "true";
}

/// Plays the lines of a part's "between" or "again" as a player would who finds what the first try left: a target
/// that is not there is passed over, and so is what is typed or keyed into it, and a window awaited may rightly never
/// come.
class PlayerAgain {
 public:
  explicit PlayerAgain(DriverSession& driver) : m_driver(driver) {}

  void Play(const std::string& line);

 private:
  DriverSession& m_driver;
  bool m_found_last_target = true;
};

void PlayerAgain::Play(const std::string& line) {
  const std::vector<std::string> words = Split(line, ' ', EmptyPieces::Drop);
  if (words[0] == "tap" || words[0] == "slide") {
    m_found_last_target = IsShown(m_driver, words.at(1));
  }
  const bool goes_to_target = words[0] == "tap" || words[0] == "slide" || words[0] == "type" || words[0] == "key";
  if (goes_to_target && !m_found_last_target) {
    return;
  }
  m_driver.Send(words[0] == "await" ? fmt::format("run {}", kAwaitAgainSeconds) : line);
}

/// The device that a line of the tour switches to, if it does.
std::optional<std::string> DeviceOf(const std::string& line) {
  const std::vector<std::string> words = Split(line, ' ', EmptyPieces::Drop);
  if (words.size() == 2 && words[0] == "device" && words[1] != "id") {
    return words[1];
  }
  return std::nullopt;
}

/// Whether the game has quit by itself.
bool HasQuit(DriverSession& driver) {
  return driver.Send("get state") == "null";
}

/// Runs the start while its loading screen covers the title, until the title shows or the game quits.
void AwaitTitle(DriverSession& driver) {
  for (double waited = 0; waited < kStartSeconds && !HasQuit(driver); waited += kLoadingStepSeconds) {
    const std::vector<std::string> open = Windows(driver);
    if (std::ranges::find(open, "UIMainLoading") == open.end()) {
      return;
    }
    driver.Send(fmt::format("run {}", kLoadingStepSeconds));
  }
}

/// Starts the game again, or anew once it has quit by itself. A start that carries through what the last run left
/// undone, an account's deletion, forgets the player and quits: the game is started anew after it.
void StartGame(DriverSession& driver) {
  driver.Send(HasQuit(driver) ? "boot" : "restart");
  AwaitTitle(driver);
  if (HasQuit(driver)) {
    driver.Send("boot");
    AwaitTitle(driver);
  }
}

/// Starts the game again and tries the part again.
void StartAgain(DriverSession& driver, const Tour::Part& part) {
  StartGame(driver);
  PlayerAgain player(driver);
  player.Play("tap UILogin/ButtonPlay");
  driver.Send(fmt::format("run {}", kStartSeconds));
  for (const std::string& line : part.again) {
    player.Play(line);
  }
}

/// The driver's command that spoils the first answer to that write.
std::string SpoilCommand(const Sighting& write, const Failure& failure) {
  Json members = ParseJson(failure.members);
  members.as_object()["times"] = 1;
  if (!write.kind.asking.empty()) {
    members.as_object()["asking"] = write.kind.asking;
  }
  return fmt::format("proxy spoil {} {} {} {}", write.kind.method, write.kind.path, failure.fault, WriteJson(members));
}

/// Whether the backend's journal holds the case's write, where the backend hears of it: a case whose tour went
/// another way than the listing's would otherwise pass for want of its write.
bool WasStored(DriverSession& driver, const Case& sweep_case) {
  if (sweep_case.failure && std::string_view(sweep_case.failure->fault) == "Refused") {
    return true;
  }
  std::vector<Sighting> stored;
  NoteWrites(driver.Ask("get backend"), sweep_case.write->step, CloudAppId(), stored);
  return std::ranges::find(stored, sweep_case.write->kind, &Sighting::kind) != stored.end();
}

/// Whether the case's write is the account's deletion and may have been done: a refusal below 500 says that the
/// backend did nothing, and the player, told so, keeps the account.
bool DeletesTheAccount(const Case& sweep_case) {
  if (!sweep_case.write->kind.path.ends_with("/clear_user1")) {
    return false;
  }
  if (!sweep_case.failure || std::string_view(sweep_case.failure->fault) != "Refused") {
    return true;
  }
  const Json members = ParseJson(sweep_case.failure->members);
  const int64_t status = members.is_object() ? MemberOr<int64_t>(members, "status") : 0;
  return status >= 500;
}

/// The account that the device played before the part is gone from the backend once its deletion may have been done,
/// answered or not: the next start carries it through.
void CheckAccountGone(const Moment& before, const Moment& after, std::vector<std::string>& faults) {
  for (const Records::Account& played : before.records.accounts) {
    const bool kept =
        std::ranges::find(after.records.accounts, played.id, &Records::Account::id) != after.records.accounts.end();
    if (played.login_name == before.device && kept) {
      faults.push_back(fmt::format("the account {} was deleted and is still on the backend", played.id));
    }
  }
}

/// The first device's folder, which the sweep reads the backend's database from, and the sweep's seed.
std::vector<std::string> DriverOptions(const SweepSetup& setup, const std::filesystem::path& device) {
  return {"--data-dir", device.string(), "--seed", std::to_string(setup.seed)};
}

}  // namespace

DriverSession::DriverSession(const std::string& drive, const std::vector<std::string>& options,
                             const std::vector<std::string>& environment, const std::filesystem::path& errors)
    : m_errors(errors) {
  std::vector<std::string> words = {drive};
  words.insert(words.end(), options.begin(), options.end());
  std::vector<std::string> variables = environment;
  for (char** variable = environ; *variable; ++variable) {
    variables.emplace_back(*variable);
  }
  int commands[2];
  int answers[2];
  if (pipe2(commands, O_CLOEXEC) != 0 || pipe2(answers, O_CLOEXEC) != 0) {
    throw std::runtime_error("no pipe for the driver");
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, commands[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, answers[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<char*> argv = Pointers(words);
  std::vector<char*> envp = Pointers(variables);
  const int spawned = posix_spawn(&m_pid, drive.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(commands[0]);
  close(answers[1]);
  m_commands = fdopen(commands[1], "w");
  m_answers = fdopen(answers[0], "r");
  if (spawned != 0) {
    throw std::runtime_error("cannot start " + drive);
  }
}

DriverSession::~DriverSession() {
  try {
    Finish();
  } catch (const std::exception&) {
    // Ended already.
  }
}

std::string DriverSession::Send(const std::string& command) {
  if (!m_commands || std::fprintf(m_commands, "%s\n", command.c_str()) < 0 || std::fflush(m_commands) != 0) {
    throw std::runtime_error(fmt::format("the driver had ended before \"{}\": {}", command, LastLineOf(m_errors)));
  }
  char* line = nullptr;
  size_t size = 0;
  const ssize_t length = getline(&line, &size, m_answers);
  std::string answer = length > 0 ? std::string(line, length) : std::string();
  std::free(line);
  if (length <= 0) {
    Finish();
    throw std::runtime_error(fmt::format("the driver ended at \"{}\": {}", command, LastLineOf(m_errors)));
  }
  answer.erase(answer.find_last_not_of("\r\n") + 1);
  return answer;
}

void DriverSession::Finish() {
  if (m_commands) {
    std::fclose(m_commands);
    m_commands = nullptr;
  }
  if (m_pid > 0) {
    waitpid(m_pid, nullptr, 0);
    m_pid = -1;
  }
  if (m_answers) {
    std::fclose(m_answers);
    m_answers = nullptr;
  }
}

std::vector<Sighting> ListWrites(SweepSetup& setup) {
  const TempFolder data;
  DriverSession driver(setup.drive, DriverOptions(setup, data.Path() / "device"), setup.tour.environment,
                       data.Path() / "errors.txt");
  const Tour& tour = setup.tour;
  Tour timed = tour;
  timed.steps.clear();
  // Where each step of the tour begins among the timed ones.
  std::vector<size_t> timed_step;
  std::vector<Sighting> seen;
  const auto play = [&](const std::string& line, bool journal) {
    driver.Send(line);
    timed.steps.push_back(line);
    if (journal) {
      NoteWrites(driver.Ask("get backend"), timed.steps.size() - 1, CloudAppId(), seen);
    }
  };
  for (size_t step = 0; step < tour.steps.size(); ++step) {
    timed_step.push_back(timed.steps.size());
    const std::string& line = tour.steps[step];
    const bool journal = step >= tour.spoil_from;
    // Runs until the awaited window opens, and then awaits it as the tour does, which ends once it has opened.
    if (line.starts_with("await ")) {
      const std::string awaited = line.substr(6);
      for (int piece = 0; !HasCome(driver, awaited); ++piece) {
        if (piece * Tour::kRunPiece >= kAwaitSeconds) {
          throw std::runtime_error(fmt::format("the tour waited in vain for {} at its step {}", awaited, step));
        }
        play(fmt::format("run {:g}", Tour::kRunPiece), journal);
      }
    }
    play(line, journal);
  }
  timed_step.push_back(timed.steps.size());
  for (Tour::Part& part : timed.parts) {
    part.first_step = timed_step[part.first_step];
  }
  timed.spoil_from = timed_step[tour.spoil_from];
  driver.Finish();
  setup.tour = std::move(timed);
  return seen;
}

CaseOutcome RunCase(const SweepSetup& setup, const Case& sweep_case,
                    const std::vector<std::string>& answered_at_close) {
  const TempFolder data;
  const std::filesystem::path device = data.Path() / "device";
  const Tour& tour = setup.tour;
  const Tour::Part& part = tour.PartOf(sweep_case.write->step);
  CaseOutcome outcome;
  try {
    DriverSession driver(setup.drive, DriverOptions(setup, device), tour.environment, data.Path() / "errors.txt");
    Moment before;
    std::string playing(kFirstDevice);
    for (size_t step = 0; step <= sweep_case.write->step; ++step) {
      if (step == tour.spoil_from && sweep_case.failure) {
        driver.Send(SpoilCommand(*sweep_case.write, *sweep_case.failure));
      }
      if (step == part.first_step) {
        before = TakeMoment(driver, device, playing);
      }
      driver.Send(tour.steps[step]);
      playing = DeviceOf(tour.steps[step]).value_or(playing);
    }
    if (!WasStored(driver, sweep_case)) {
      throw std::runtime_error(fmt::format("the backend stored no {} by the step {}", sweep_case.write->kind.Name(),
                                           sweep_case.write->step));
    }
    const std::vector<std::string> at_write = Windows(driver);
    if (sweep_case.closing_seconds > 0) {
      driver.Send(fmt::format("run {}", sweep_case.closing_seconds));
    }
    outcome.windows_at_close = Windows(driver);
    if (sweep_case.failure) {
      driver.Send("proxy heal");
    }
    PlayerAgain elsewhere(driver);
    for (const std::string& line : part.between) {
      elsewhere.Play(line);
      playing = DeviceOf(line).value_or(playing);
    }
    StartAgain(driver, part);
    StartAgain(driver, part);
    const Moment after = TakeMoment(driver, device, playing);
    driver.Finish();
    outcome.faults = RecordFaults(before, after);
    if (DeletesTheAccount(sweep_case)) {
      CheckAccountGone(before, after, outcome.faults);
    }
    if (sweep_case.failure && sweep_case.closing_seconds >= kClosingSeconds[std::size(kClosingSeconds) - 1] &&
        IsLeftWaiting(at_write, outcome.windows_at_close, answered_at_close)) {
      outcome.faults.push_back(
          fmt::format("{} still waited {} s after the write", at_write.back(), sweep_case.closing_seconds));
    }
  } catch (const std::exception& error) {
    outcome.faults.push_back(error.what());
  }
  return outcome;
}

}  // namespace lh::sweep
