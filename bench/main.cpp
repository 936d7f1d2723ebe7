// Measures how fast and how lean the game is, against the budgets that it must keep, and prints a line for each: what
// is measured, the figure, the budget, and "ok" or "over". Each measurement runs in a child process of this program.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "figures.h"
#include "measurements.h"
#include "route_sweep.h"

extern char** environ;

namespace lh::bench {
namespace {

constexpr int kStartRuns = 9;
/// The tester chooses a move in less than three tenths of the time the screen takes to draw one frame of the board.
constexpr double kSearchAgainstFrame = 0.3;
/// A tap finds what it touches in a tenth of the frame that shows it: half a millisecond beside a level's frame of
/// some five.
constexpr double kTapAgainstFrame = 0.1;
constexpr double kMegabyte = 1024.0 * 1024.0;
/// A frame beside a long answer's reading takes half of what reading it at once takes at most: what is left is the
/// copying of the answer as it arrives and is handed on.
constexpr double kLongAnswerFrameAgainstWhole = 0.5;

/// One line of the table: the figure must stay at or below the budget, or at or above it for `at_least`.
struct Row {
  std::string name;
  double figure = 0;
  double budget = 0;
  bool at_least = false;

  bool Holds() const { return at_least ? figure >= budget : figure <= budget; }
};

std::vector<Row>& Table() {
  static std::vector<Row> rows;
  return rows;
}

std::string g_program;

/// Runs a measurement in a child process and returns what it found. Throws when the child fails.
Figures MeasureApart(const std::string& name) {
  const std::string out = (std::filesystem::temp_directory_path() / ("lumenhall-bench-" + name)).string();
  std::vector<std::string> words = {g_program, "--measure", name, "--out", out};
  std::vector<char*> argv;
  for (std::string& word : words) {
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, g_program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    throw std::runtime_error("cannot start " + g_program);
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error("the measurement " + name + " failed");
  }
  Figures figures = ReadFigures(out);
  std::filesystem::remove(out);
  return figures;
}

/// Seconds from starting a child to its first frame.
double SecondsToFirstFrame(const std::string& name) {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const double started = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
  return MeasureApart(name).at("shown_at") - started;
}

/// The middle of a few starts of the game against the middle of as many starts of an empty window, taken in turns so
/// that both meet the machine in the same moods. A first start of each goes untimed: the machine is still giving back
/// the memory of the measurements before.
double StartAgainstEmptyWindow() {
  SecondsToFirstFrame("first_frame");
  SecondsToFirstFrame("empty_window");
  std::vector<double> game;
  std::vector<double> empty;
  for (int run = 0; run < kStartRuns; ++run) {
    game.push_back(SecondsToFirstFrame("first_frame"));
    empty.push_back(SecondsToFirstFrame("empty_window"));
  }
  return Percentile(game, 0.5) / Percentile(empty, 0.5);
}

/// Runs `measure` once, which reports its rows; a failure skips the benchmark with its reason.
template <typename Measure>
void Once(benchmark::State& state, Measure measure) {
  for (auto _ : state) {
    try {
      measure();
    } catch (const std::exception& error) {
      state.SkipWithError(error.what());
    }
  }
}

void Report(benchmark::State& state, Row row) {
  state.counters[row.name] = row.figure;
  Table().push_back(std::move(row));
}

void Play(benchmark::State& state) {
  Once(state, [&] {
    const Figures figures = MeasureApart("play");
    Report(state,
           {"play without drawing (game s/s)", figures.at("game_seconds") / figures.at("real_seconds"), 100, true});
  });
}

void RainbowFrame(benchmark::State& state) {
  Once(state, [&] {
    const Figures f = MeasureApart("rainbow_frames");
    Report(state, {"game work p99 (ms), budget a third of drawing", f.at("work") * 1000, f.at("draw") * 1000 / 3});
    Report(state, {"whole frame against ready quads (x)", f.at("whole") / f.at("ready"), 1.5});
    Report(state, {"draw calls in that frame", f.at("draw_calls"), 40});
  });
}

void RoomFrame(benchmark::State& state) {
  Once(state, [&] {
    const Figures f = MeasureApart("room_frames");
    Report(state, {"whole frame against ready quads in a finished room (x)", f.at("whole") / f.at("ready"), 1.5});
  });
}

void PassWindowFrame(benchmark::State& state) {
  Once(state, [&] {
    const Figures f = MeasureApart("pass_window_frames");
    Report(state, {"whole frame against ready quads in the pass window (x)", f.at("whole") / f.at("ready"), 1.5});
  });
}

void Start(benchmark::State& state) {
  Once(state, [&] {
    Report(state, {"start to first frame against an empty window (x)", StartAgainstEmptyWindow(), 2.5});
  });
}

void Peak(benchmark::State& state) {
  Once(state, [&] {
    const double game = MeasureApart("peak").at("peak");
    const double empty = MeasureApart("empty_window").at("peak");
    Report(state, {"peak memory above an empty window (MB)", (game - empty) / kMegabyte, 150});
  });
}

void Levels(benchmark::State& state) {
  Once(state, [&] {
    const Figures figures = MeasureApart("levels");
    Report(state, {"memory after 100 levels against 10 (x)", figures.at("after_100") / figures.at("after_10"), 1.05});
  });
}

/// The automatic tester's search for the best move on the full board, which must take less than a drawn frame of that
/// board, and whether repeated searches keep memory.
void Searches(benchmark::State& state) {
  Once(state, [&] {
    const Figures f = MeasureApart("searches");
    if (f.at("moves") < 1) {
      throw std::runtime_error("the search found no move on the full board");
    }
    Report(state, {"tester's full-board search against a drawn frame (x)", f.at("search") / f.at("frame"),
                   kSearchAgainstFrame});
    Report(state, {"memory after 100 searches against 10 (x)", f.at("after_100") / f.at("after_10"), 1.05});
  });
}

/// Players' reads of the cloud backend beside a flood of wrong passwords, against the same reads alone.
void BackendReads(benchmark::State& state) {
  Once(state, [&] {
    const Figures f = MeasureApart("backend_reads");
    Report(state,
           {"backend users/me from 8 clients, flooded against alone (x)", f.at("flooded") / f.at("quiet"), 0.5, true});
  });
}

/// A player's requests from another address beside what the measurement's clients do, against the same requests
/// alone: the p50 alone over the p50 beside, which keeps at least half.
void ReportBeside(benchmark::State& state, const std::string& measurement, const std::string& row) {
  const Figures f = MeasureApart(measurement);
  Report(state, {row, f.at("alone") / f.at("beside"), 0.5, true});
}

/// One player's reads of its account from another address beside each attack on the HTTP door, against the same
/// reads alone: the p50 alone over the p50 beside.
void ListenerAttacks(benchmark::State& state) {
  Once(state, [&] {
    const std::pair<const char*, const char*> attacks[] = {
        {"users_me_beside_slow_clients", "600 slow clients"},
        {"users_me_beside_a_header_flood", "a header flood"},
        {"users_me_beside_large_bodies", "16 large bodies"},
        {"users_me_beside_huge_in_clauses", "32 huge \"in\" clauses"},
        {"users_me_beside_readers_of_nothing", "128 unread content files"},
    };
    for (const auto& [measurement, attack] : attacks) {
      ReportBeside(state, measurement,
                   std::string("backend users/me from another address, beside ") + attack + " against alone (x)");
    }
    const Figures logins = MeasureApart("login_beside_right_logins");
    Report(state, {"backend login from another address, beside 128 right logins against alone (x)",
                   logins.at("alone") / logins.at("beside"), 0.5, true});
    const Figures uploads = MeasureApart("upload_beside_slow_bodies");
    Report(state, {"backend 300 KB upload from another address, beside 24 slow bodies against alone (x)",
                   uploads.at("alone") / uploads.at("beside"), 0.5, true});
  });
}

/// An authenticated users/me under load from many addresses, against a bare HTTP server answering the same body in
/// the same run.
void BackendThroughput(benchmark::State& state) {
  Once(state, [&] {
    const Figures f = MeasureApart("users_me_against_a_bare_server");
    Report(state, {"backend users/me from 8 connections of 8 addresses, against a bare server (x)", f.at("ours_over_bare"), 0.5, true});
  });
}

/// One player's saves of its account every 50 ms from another address, beside other addresses' saves as fast as
/// their answers come, and its reads and saves beside one address that uses every route within its limits, against
/// the same alone: the p50 alone over the p50 beside.
void SavesBesideOthers(benchmark::State& state) {
  Once(state, [&] {
    ReportBeside(state, "save_beside_large_saves",
                 "backend save from another address, beside one address's 200 KB saves against alone (x)");
    ReportBeside(state, "save_beside_small_saves_of_many_addresses",
                 "backend save from another address, beside 16 addresses' small saves against alone (x)");
    // The save waits for the one write of that address under way, often a picture's: the writer's speed bounds it.
    const Figures within = MeasureApart("read_and_save_beside_one_address_within_its_limits");
    const std::pair<const char*, const char*> rows[] = {
        {"read", "backend read from another address, beside one address using every route within its limits, against "
                 "alone (x)"},
        {"save", "backend save from another address, beside one address using every route within its limits (after "
                 "its write under way), against alone (x)"},
    };
    for (const auto& [request, row] : rows) {
      Report(state, {row, within.at(fmt::format("{}_alone", request)) / within.at(fmt::format("{}_beside", request)),
                     0.5, true});
    }
  });
}

/// One player's reads of its account every 50 ms from another address, beside many connections of one address that
/// ask as fast as their answers come, against the same reads alone: the p50 alone over the p50 beside.
void OneAddressConnections(benchmark::State& state) {
  Once(state, [&] {
    for (const int connections : {32, 128, 1000}) {
      const Figures f = MeasureApart(fmt::format("users_me_beside_{}_connections", connections));
      Report(state, {fmt::format("backend users/me beside {} connections of one address against alone (x)", connections),
                     f.at("alone") / f.at("beside"), 0.5, true});
    }
  });
}

/// One player's query of the joinable teams from another address beside one account's flood of new teams, against
/// the same queries alone: the p50 alone over the p50 beside.
void TeamFlood(benchmark::State& state) {
  Once(state, [&] {
    const Figures f = MeasureApart("team_reads_beside_a_team_flood");
    Report(state, {"backend team query from another address, beside a team flood against alone (x)",
                   f.at("alone") / f.at("beside"), 0.5, true});
  });
}

/// The team tables beside what one account does to them: a join beside its leader's flood of bans, and a team query
/// while the stand-ins' rounds work off what came due during downtime, each against the same requests alone.
void TeamTablesBesideOneAccount(benchmark::State& state) {
  Once(state, [&] {
    const Figures bans = MeasureApart("join_beside_a_ban_flood");
    Report(state, {"backend join from another address, beside a ban flood against alone (x)",
                   bans.at("beside") / bans.at("alone"), 0.5, true});
    const Figures downtime = MeasureApart("team_query_after_downtime");
    Report(state, {"backend team query after downtime with 80 teams, beside the rounds against alone (x)",
                   downtime.at("alone_over_beside"), 0.5, true});
  });
}

/// A life given and a join by an agreed request beside the bans and chat lines that 600 accounts post in a minute,
/// each against the same writes alone: the p50 alone over the p50 beside.
void TeamWritesBesideAFlood(benchmark::State& state) {
  Once(state, [&] {
    const Figures f = MeasureApart("team_writes_beside_a_flood");
    Report(state, {"backend life given beside 9,000 bans and 9,000 chat lines against alone (x)",
                   f.at("gift_alone") / f.at("gift_beside"), 0.5, true});
    Report(state, {"backend agreed join beside 9,000 bans and 9,000 chat lines against alone (x)",
                   f.at("join_alone") / f.at("join_beside"), 0.5, true});
  });
}

/// A route's sweep: the lowest of the player's four requests, or none of them when any was answered with an error,
/// with all four and what the flood did on a line of its own.
void ReportSweep(benchmark::State& state, const std::string& label, const Figures& f) {
  const std::array kinds = {"read", "save", "login", "team"};
  const char* lowest = *std::ranges::min_element(kinds, {}, [&](const char* kind) { return f.at(kind); });
  std::string failures;
  for (const char* kind : kinds) {
    if (const double failed = f.at(std::string(kind) + "_failed"); failed > 0) {
      failures += fmt::format(", {} {:.0f} failed", kind, failed);
    }
  }
  std::fprintf(stderr, "sweep %-58s read %.3f save %.3f login %.3f team %.3f, %.0f answers/s, %.0f%% 2xx%s\n",
               label.c_str(), f.at("read"), f.at("save"), f.at("login"), f.at("team"), f.at("answers"),
               100 * f.at("succeeded"), failures.c_str());
  if (!failures.empty()) {
    Report(state, {fmt::format("sweep {}: the player's requests{} (x)", label, failures), 0, 0.5, true});
    return;
  }
  Report(state, {fmt::format("sweep {}: the player's {} (x)", label, lowest), f.at(lowest), 0.5, true});
}

/// Every route of the backend, each sent by one address as fast as its limits allow, beside a player of another
/// address, on a database at a live game's table sizes: for each route, the lowest of the player's read, save, login
/// and team query, each its p50 alone over its p50 beside, with all four and what the flood did on a line of their
/// own. Then a player's two requests at once beside 16 addresses' saves, and its read and save beside 64 addresses', the
/// save as often as its share of the writer's turns allows.
void RouteSweep(benchmark::State& state) {
  Once(state, [&] {
    MeasureApart("swept_database");
    const std::vector<SweptRoute> routes = SweptRoutes();
    for (size_t index = 0; index < routes.size(); ++index) {
      // One route whose sweep fails says so on its row, and the others are still swept.
      try {
        ReportSweep(state, routes[index].label, MeasureApart(fmt::format("route_sweep_{}", index)));
      } catch (const std::exception& error) {
        Report(state, {fmt::format("sweep {}: {} (x)", routes[index].label, error.what()), 0, 0.5, true});
      }
    }
    const Figures pairs = MeasureApart("two_requests_at_once_beside_saves");
    Report(state, {"backend two reads at once, beside 16 addresses of 4 saving connections (x)", pairs.at("two_reads"),
                   0.5, true});
    Report(state, {"backend a read and a save at once, beside 16 addresses of 4 saving connections (x)",
                   pairs.at("read_and_save"), 0.5, true});
    const Figures many = MeasureApart("read_and_save_beside_64_addresses");
    std::fprintf(stderr, "beside 64 addresses' saves: %.0f saves a second, the player's save every %.0f ms\n",
                 many.at("saves_a_second"), 1000 * many.at("save_pace"));
    Report(state, {"backend read, beside 64 addresses' saves (x)", many.at("read"), 0.5, true});
    Report(state,
           {"backend save, beside 64 addresses' saves, as often as its share of the writer's turns allows (the "
            "machine's write capacity bounds how often) (x)",
            many.at("save"), 0.5, true});
  });
  RemoveTheSweptDatabase();
}

/// A leaderboard's list of 300 rows: scrolling it costs about what showing it does, as it reuses the rows in view.
void ListScroll(benchmark::State& state) {
  Once(state, [&] {
    const Figures f = MeasureApart("list_frames");
    Report(state,
           {"300-row list, scrolling frame p99 against standing (x)", f.at("scrolling") / f.at("standing"), 1.5});
    Report(state, {"row objects made for 300 rows", f.at("objects"), 16});
  });
}

/// A team query beside the world's records and stand-ins, against a query of one's own records.
void TeamQueries(benchmark::State& state) {
  Once(state, [&] {
    const Figures f = MeasureApart("team_queries");
    Report(state,
           {"backend team query beside the world, against one of own records (x)", f.at("team") / f.at("own"), 60});
  });
}

/// A long answer is read beside the frames: the longest of them costs a small share of reading it at once, which a
/// frame used to do.
void LongAnswerFrames(benchmark::State& state) {
  Once(state, [&] {
    const Figures f = MeasureApart("long_answer_frames");
    Report(state, {"longest frame while a 12 MB answer is read, against reading it at once (x)",
                   f.at("longest_frame") / f.at("read_whole"), kLongAnswerFrameAgainstWhole});
  });
}

/// Another player's reads of its account beside a flood of registrations from another address, against them alone.
void BackendRegistrations(benchmark::State& state) {
  Once(state, [&] {
    const Figures f = MeasureApart("backend_registrations");
    Report(state, {"backend users/me beside a registration flood, against alone (x)", f.at("flooded") / f.at("alone"),
                   0.5, true});
  });
}

/// Team reads against the same clients' reads of their accounts.
void BackendTeamReads(benchmark::State& state) {
  Once(state, [&] {
    const Figures f = MeasureApart("backend_team_reads");
    Report(state, {"backend team reads from 8 clients, against users/me (x)", f.at("team") / f.at("users"), 0.2, true});
  });
}

/// A player's own share record beside 200 MiB of another account's, against the same player's users/me.
void BackendShareReads(benchmark::State& state) {
  Once(state, [&] {
    const Figures f = MeasureApart("backend_share_reads");
    Report(state, {"backend own share record beside 200 MiB of another's, against users/me (x)",
                   f.at("share") / f.at("users"), 0.5, true});
  });
}

/// Taps and random play in each place: a tap's hit tests, and how much faster than real time the monkey plays.
void Taps(benchmark::State& state) {
  Once(state, [&] {
    for (const std::string& place : PlaceNames()) {
      const Figures taps = MeasureApart("taps_" + place);
      Report(state, {"tap hit test in the " + place + " against a frame (x)", taps.at("tap") / taps.at("frame"),
                     kTapAgainstFrame});
      const Figures play = MeasureApart("random_play_" + place);
      Report(state, {"random play from the " + place + " (game s/s)", play.at("game_seconds") / play.at("real_seconds"),
                     50, true});
    }
  });
}

BENCHMARK(Play)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(Taps)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(RainbowFrame)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(RoomFrame)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(PassWindowFrame)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(Start)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(Peak)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(Levels)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(Searches)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BackendReads)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(ListScroll)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(TeamQueries)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(LongAnswerFrames)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BackendRegistrations)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BackendTeamReads)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BackendShareReads)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(TeamFlood)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(ListenerAttacks)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BackendThroughput)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(TeamTablesBesideOneAccount)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(TeamWritesBesideAFlood)->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK(SavesBesideOthers)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(OneAddressConnections)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(RouteSweep)->Iterations(1)->Unit(benchmark::kSecond);

/// Keeps Google Benchmark's own lines off the table.
class Quiet final : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) {
        std::fprintf(stderr, "%s: %s\n", run.benchmark_name().c_str(), run.error_message.c_str());
      }
    }
  }
};

void PrintTable() {
  for (const Row& row : Table()) {
    std::printf("%-52s %10.3f %10.3f  %s\n", row.name.c_str(), row.figure, row.budget, row.Holds() ? "ok" : "over");
  }
}

int MeasureHere(const std::string& name, const std::string& out) {
  try {
    WriteFigures(Measure(name), out);
    return EXIT_SUCCESS;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), error.what());
    return EXIT_FAILURE;
  }
}

}  // namespace
}  // namespace lh::bench

int main(int argc, char** argv) {
  using namespace lh::bench;
  if (argc == 5 && std::strcmp(argv[1], "--measure") == 0 && std::strcmp(argv[3], "--out") == 0) {
    return MeasureHere(argv[2], argv[4]);
  }
  g_program = std::filesystem::canonical("/proc/self/exe").string();
  // Drawing without a GPU is what the budgets speak of.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  benchmark::Initialize(&argc, argv);
  Quiet quiet;
  benchmark::RunSpecifiedBenchmarks(&quiet);
  PrintTable();
  return EXIT_SUCCESS;
}
