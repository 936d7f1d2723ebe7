#pragma once

#include <sys/types.h>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "sweeps/write_sweep.h"

namespace lh::sweep {

/// A `lumenhall-drive` that reads its script from this program one command at a time, each answered with its line.
/// A command that fails ends the driver, and the next `Send` throws with what it said.
class DriverSession {
 public:
  DriverSession(const std::string& drive, const std::vector<std::string>& options,
                const std::vector<std::string>& environment, const std::filesystem::path& errors);
  ~DriverSession();
  DriverSession(const DriverSession&) = delete;
  DriverSession& operator=(const DriverSession&) = delete;

  std::string Send(const std::string& command);
  Json Ask(const std::string& command) { return ParseJson(Send(command)); }
  /// Ends the script and waits for the driver, which stops its server, to end.
  void Finish();

 private:
  pid_t m_pid = -1;
  std::FILE* m_commands = nullptr;
  std::FILE* m_answers = nullptr;
  std::filesystem::path m_errors;
};

/// What a sweep needs to run its cases.
struct SweepSetup {
  std::string drive;
  Tour tour;
  unsigned seed = 1;
};

/// The writes of one run of the whole tour, in the order they are first sent. Each of the tour's awaits is led by the
/// pieces of a run that it took there until its window opened, so that a case plays the same frames up to its write,
/// where a spoiled answer may keep the awaited window from ever coming.
std::vector<Sighting> ListWrites(SweepSetup& setup);

/// One write spoiled one way (or none, for the run that shows what an answered write leaves), the game closed that
/// long after the write went out, then started twice on a healed backend.
struct Case {
  const Sighting* write = nullptr;
  const Failure* failure = nullptr;
  double closing_seconds = 0;
};

struct CaseOutcome {
  std::vector<std::string> faults;
  std::vector<std::string> windows_at_close;
};

/// Runs the case; `answered_at_close` is what the game showed at the same moment when the write was answered.
CaseOutcome RunCase(const SweepSetup& setup, const Case& sweep_case, const std::vector<std::string>& answered_at_close);

}  // namespace lh::sweep
