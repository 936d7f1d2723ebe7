// Sweeps every write that the game sends to the backend: lists the writes of one run of the player's tour, then plays
// the tour to each, spoils its answer each way a backend or a network fails, closes the game, starts it twice on a
// healed backend, and checks what the backend's records say against what the player holds.
//
//   lumenhall-write-sweep [--drive PATH] [--tour FILE] [--seed N] [--every-moment] [--jobs N] [--only TEXT]
//
// Each write is spoiled once for each failure, closed at a moment drawn from the seed; --every-moment closes at each
// moment. --only sweeps the writes whose name holds TEXT. Prints a line a case and exits 1 when any found a fault.

#include <fmt/format.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <mutex>
#include <numeric>
#include <random>
#include <sstream>
#include <thread>

#include "sweeps/sweep_run.h"

namespace {

using namespace lh::sweep;

struct Options {
  std::string drive;
  std::string tour;
  unsigned seed = 1;
  bool every_moment = false;
  unsigned jobs = 3;
  std::string only;
};

Options ReadOptions(int argc, char** argv) {
  const std::filesystem::path beside = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  Options options{.drive = (beside / "lumenhall-drive").string(), .tour = LUMENHALL_WRITE_TOUR};
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    const auto value = [&] {
      if (i + 1 >= argc) {
        throw std::runtime_error(option + " needs a value");
      }
      return std::string(argv[++i]);
    };
    if (option == "--drive") {
      options.drive = value();
    } else if (option == "--tour") {
      options.tour = value();
    } else if (option == "--seed") {
      options.seed = std::stoul(value());
    } else if (option == "--jobs") {
      options.jobs = std::max(1ul, std::stoul(value()));
    } else if (option == "--only") {
      options.only = value();
    } else if (option == "--every-moment") {
      options.every_moment = true;
    } else {
      throw std::runtime_error("unknown option " + option);
    }
  }
  return options;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    throw std::runtime_error("cannot read " + path);
  }
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Planned {
  Case sweep_case;
  size_t reference = 0;
};

/// Runs each on one of `jobs` threads, in the order given.
template <class Item, class Work>
void RunAll(std::vector<Item>& items, unsigned jobs, Work work) {
  std::atomic<size_t> next = 0;
  std::vector<std::jthread> threads;
  for (unsigned i = 0; i < jobs; ++i) {
    threads.emplace_back([&] {
      for (size_t item = next++; item < items.size(); item = next++) {
        work(items[item]);
      }
    });
  }
}

std::string CaseName(const Case& sweep_case) {
  const std::string how = sweep_case.failure ? sweep_case.failure->name : "answered";
  return fmt::format("{} {}, closed after {} s", how, sweep_case.write->kind.Name(), sweep_case.closing_seconds);
}

int Sweep(const Options& options) {
  SweepSetup setup{.drive = options.drive, .tour = ReadTour(ReadFile(options.tour)), .seed = options.seed};
  std::vector<Sighting> writes = ListWrites(setup);
  std::erase_if(writes,
                [&](const Sighting& write) { return write.kind.Name().find(options.only) == std::string::npos; });
  std::cout << fmt::format("{} writes:\n", writes.size());
  for (const Sighting& write : writes) {
    std::cout << fmt::format("  {} (step {}, {})\n", write.kind.Name(), write.step, setup.tour.PartOf(write.step).name);
  }

  // What each write leaves when it is answered, closed at the last moment: the windows that a spoiled case is held to.
  std::vector<CaseOutcome> answered(writes.size());
  std::vector<size_t> indexes(writes.size());
  std::iota(indexes.begin(), indexes.end(), 0);
  std::mutex printing;
  int failed = 0;
  const auto report = [&](const Case& sweep_case, const CaseOutcome& outcome) {
    const std::lock_guard lock(printing);
    std::cout << fmt::format("{}: {}\n", CaseName(sweep_case), outcome.faults.empty() ? "ok" : "FAILED");
    for (const std::string& fault : outcome.faults) {
      std::cout << "    " << fault << "\n";
    }
    std::cout.flush();
    failed += outcome.faults.empty() ? 0 : 1;
  };
  RunAll(indexes, options.jobs, [&](size_t index) {
    const Case sweep_case{.write = &writes[index], .closing_seconds = kClosingSeconds[std::size(kClosingSeconds) - 1]};
    answered[index] = RunCase(setup, sweep_case, {});
    report(sweep_case, answered[index]);
  });

  std::mt19937 moments(options.seed);
  std::vector<Planned> planned;
  for (size_t index = 0; index < writes.size(); ++index) {
    for (const Failure& failure : kFailures) {
      const size_t drawn = std::uniform_int_distribution<size_t>(0, std::size(kClosingSeconds) - 1)(moments);
      for (size_t moment = 0; moment < std::size(kClosingSeconds); ++moment) {
        if (options.every_moment || moment == drawn) {
          planned.push_back({{&writes[index], &failure, kClosingSeconds[moment]}, index});
        }
      }
    }
  }
  RunAll(planned, options.jobs, [&](const Planned& item) {
    report(item.sweep_case, RunCase(setup, item.sweep_case, answered[item.reference].windows_at_close));
  });
  std::cout << fmt::format("{} of {} cases failed\n", failed, planned.size() + writes.size());
  return failed == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Sweep(ReadOptions(argc, argv));
  } catch (const std::exception& error) {
    std::cerr << "lumenhall-write-sweep: " << error.what() << "\n";
    return 2;
  }
}
