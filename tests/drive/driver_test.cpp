/*
 * Runs the built programs from a shell, with a script on standard input, and checks their exit
 * code, output and errors. RunProgram gives each run a temporary working folder, so local data
 * lasts from one run to the next only where a test passes its own data folder. One test instead
 * calls drive::Perform inside the test process, to log errors between commands. The last test
 * covers the game program, the others the driver.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <set>

#include "drive/backend_process.h"
#include "drive/commands.h"
#include "platform/core/files.h"
#include "platform/core/json.h"
#include "platform/core/text.h"
#include "support/temp_folder.h"

namespace lh {
namespace {

using testing::HasSubstr;

struct ProgramResult {
  int exit_code;
  std::string output;
  std::string errors;
};

/// Runs a program from the tests' own folder through the shell, with `input` as its standard input.
ProgramResult RunProgram(const std::string& environment, const std::string& command, const std::string& input = {}) {
  const TempFolder folder;
  WriteFileAtomically(folder.Path() / "in", input);
  // The link leads to the running test binary, and the programs lie beside it. Their path has to
  // be absolute, because the shell changes folder first.
  const std::filesystem::path programs = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  // The environment text goes to env as written, so it can hold -u options as well as assignments.
  // The command stays outside the quotes for the shell to split its options; a path with blanks
  // needs quotes of its own.
  const int status = std::system(fmt::format("cd '{}' && env {} '{}'/{} <in >out 2>err", folder.Path().string(),
                                             environment, programs.string(), command)
                                     .c_str());
  // The shell creates out and err before the program starts, so both exist even if it prints
  // nothing.
  return {WEXITSTATUS(status), *ReadFile(folder.Path() / "out"), *ReadFile(folder.Path() / "err")};
}

TEST(Driver, PrintsALineForEachCommandAndKeepsDataAcrossRestarts) {
  const ProgramResult result = RunProgram("", "lumenhall-drive", R"(
# Not a command.
set "two words" {"a": [1, 2]}
set Count 3
restart
get store "two words"
restart
get store Count
get store Absent)");

  EXPECT_EQ(result.exit_code, 0) << result.errors;
  // The blank line and the comment print nothing. The object comes back as a string holding its
  // compact JSON, the number as a number, and a key that was never set as null.
  EXPECT_EQ(result.output, "ok\nok\nok\n\"{\\\"a\\\":[1,2]}\"\nok\n3\nnull\n");
}

TEST(Driver, StopsAtTheFirstFailureAndNamesItsLine) {
  const std::pair<std::string, std::string> cases[] = {
      {"dance", "input:1: dance: \"dance\" is unknown"},
      {"set A 1\nrestart\n\nexpect store A 2", "input:4: expect store A 2: got 1"},
      {"run soon", "SECONDS is not a number"},
      {"net on please", "one argument too many"},
      {"tap Nothing", "there is no Nothing"},
      {"expect sounds [\"sound_button1\"]", "got []"},
      {"shot no/such/folder.png", "cannot write"},
      {"net slow", "SECONDS is missing"},
      {"device B C", "a device's name is"},
      {"device B!", "a device's name is"},
      {"device id \"a b\"", "a device id is"},
      {"server restart", "no server has been started"},
      {"proxy heal", "no route has been spoiled"},
      {"proxy spoil GET /x Html", "\"server start\" comes first"},
      {"proxy also GET /x Html", "\"server start\" comes first"},
      {"proxy mend", "the proxy can \"spoil METHOD PATH FAULT [JSON]\", \"also"},
      {"server start\nproxy spoil GET /x Dance", "\"Dance\" is no fault; they are Html, CutShort,"},
      {"server start\nproxy spoil GET /x Refused {\"colour\": 1}", "a spoil has no member \"colour\""},
      {"events only Team Dance", "\"Dance\" is no event's switch; they are LevelTreasure,"},
      {"events only Ads", "\"Ads\" is no event's switch"},
      {"events off", "it is \"events only NAME...\""},
  };
  for (const auto& [script, message] : cases) {
    // Had the script gone on past the failure, the added command would print null for its unset
    // key.
    const ProgramResult result = RunProgram("", "lumenhall-drive", script + "\nget store Later\n");

    EXPECT_EQ(result.exit_code, 1) << script;
    EXPECT_THAT(result.errors, HasSubstr(message));
    EXPECT_THAT(result.output, testing::Not(HasSubstr("null")));
  }
}

TEST(Driver, PlayOnFailsNamingTheGoalsLeftWhenItsMovesDoNotWin) {
  const TempFolder folder;
  const std::filesystem::path level = folder.Path() / "red.level";
  // Red is none of the four colours the board deals.
  WriteFileAtomically(level,
                      "TotalStep 20\nColorCount 4\nSeed 7\ntarget Block red 5\nbirths Block\n\ngrid\n"
                      "  .............\n  ...ooooooo\n  ...ooooooo\n  ...ooooooo\n  ...ooooooo\n");
  // The third line is the one that fails, and as no red piece comes, all 5 are still left.
  const ProgramResult result = RunProgram(
      "", "lumenhall-drive", "set FinishedFtue \"1,2,3,4,5,10,20,30\"\nlevel " + level.string() + "\nplay on\n");

  EXPECT_EQ(result.exit_code, 1);
  EXPECT_THAT(result.errors,
              HasSubstr("input:3: play on: 500 moves did not win the level; its goals left: Block Red 5 of 5"));
}

TEST(Driver, DevicesKeepTheirOwnDataAndShareOneBackendInProcessOrServed) {
  const TempFolder data;
  const std::string drive = "lumenhall-drive --data-dir '" + (data.Path() / "a").string() + "'";
  const ProgramResult in_process = RunProgram("", drive, R"(
set Coins 3
device id 00000000-0000-0000-0000-000000000000
device B
expect store Coins null
net slow 2
run 1)");
  EXPECT_EQ(in_process.exit_code, 0) << in_process.errors;
  EXPECT_EQ(ReadFile(data.Path() / "a" / "device_id"), "00000000-0000-0000-0000-000000000000");
  // Only device B booted.
  EXPECT_TRUE(std::filesystem::exists(data.Path() / "a" / "cloud_backend.sqlite"));

  // The new process starts as the first device again, not as B, so it finds the 3 coins; C has
  // none.
  const ProgramResult served = RunProgram("", drive, R"(
expect store Coins 3
server start
server restart
device C
expect store Coins null
run 1
server stop
restart
server start
run 1)");
  EXPECT_EQ(served.exit_code, 0) << served.errors;
}

TEST(Driver, ALaterRunOnTheSameDataDrawsNewIdsUnderTheSameSeed) {
  const TempFolder data;
  const std::string drive = "lumenhall-drive --data-dir '" + data.Path().string() + "'";
  // A registration that reaches the backend and whose answer is lost stays unanswered, with its mark.
  const std::string script = R"(
net slow 3
boot
run 1
net off
run 4
get store RegistrationsUnanswered)";
  std::set<std::string> drawn;
  // Both runs use one data folder, so the list of unanswered registrations grows from 1 to 2, and
  // its last entry is the one this run made.
  for (int run = 0; run < 2; ++run) {
    const ProgramResult result = RunProgram("", drive, script);
    ASSERT_EQ(result.exit_code, 0) << result.errors;
    const std::string last = Split(Trim(result.output), '\n').back();
    // The printed value is a JSON string that itself holds a JSON array, hence the two parses.
    const JsonArray unanswered = ParseJson(ParseJson(last).as_string()).as_array();
    ASSERT_EQ(unanswered.size(), run + 1);
    drawn.insert(MemberOr<std::string>(unanswered.back(), "Mark"));
  }
  // The first run drew the device's identifier too.
  drawn.insert(ReadFile(data.Path() / "device_id").value_or(""));
  // Two marks and the device's identifier: a repeated one would leave the set smaller.
  EXPECT_EQ(drawn.size(), 3);
}

TEST(Driver, ReadsTheJournalOfTheServerThatTheGameWasStartedWith) {
  const TempFolder data;
  const std::string password = "LUMENHALL_CLOUD_PASSWORD=12345678";
  // Set before Start, for the server process to inherit; the driver gets the same setting through
  // env.
  putenv(const_cast<char*>(password.c_str()));
  drive::BackendProcess server = drive::BackendProcess::Start((data.Path() / "backend.sqlite").string(), "", 0);
  const ProgramResult result = RunProgram(password, "lumenhall-drive --server " + server.url, R"(
boot
run 2
expect backend [{"method": "POST", "path": "/api/apps/lumenhall/users", "status": 201}])");
  const ProgramResult elsewhere = RunProgram("", "lumenhall-drive --server http://192.0.2.1:8470", "get backend");
  server.Stop();
  EXPECT_EQ(result.exit_code, 0) << result.errors;
  EXPECT_THAT(elsewhere.errors, HasSubstr("no lumenhall-server of this user listens at http://192.0.2.1:8470"));
}

TEST(Driver, FailsOnLoggedErrorsAndContentFaultsUnlessAllowed) {
  drive::Run run({});
  drive::Perform(run, "allow \"known issue\"");
  // Allowed because its text contains the allowed words. An error that is not allowed makes the
  // next command fail, not the logging call.
  Log::Error("a known issue again");
  Log::Warning("only a warning");
  EXPECT_NO_THROW(drive::Perform(run, "run 0.1"));

  Log::ContentFault("no such sprite");
  EXPECT_THROW(drive::Perform(run, "run 0.1"), drive::CommandError);
}

TEST(Program, SaysInOneLineWhyItCannotStart) {
  // The rows fail at different points: no display, a display without OpenGL, and a data folder
  // that cannot be made, because "in" is the input file that RunProgram writes and not a folder.
  const std::tuple<std::string, std::string, std::string> cases[] = {
      {"-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "--data-dir data", "display"},
      {"SDL_VIDEODRIVER=dummy", "--data-dir data", "OpenGL"},
      {"SDL_VIDEODRIVER=offscreen", "--data-dir in/below-a-file", "below-a-file"},
  };
  for (const auto& [environment, options, reason] : cases) {
    const ProgramResult result = RunProgram(environment, "lumenhall " + options);

    EXPECT_EQ(result.exit_code, 1);
    EXPECT_THAT(result.errors, HasSubstr(reason));
    EXPECT_EQ(std::ranges::count(result.errors, '\n'), 1) << result.errors;
  }
}

}  // namespace
}  // namespace lh
