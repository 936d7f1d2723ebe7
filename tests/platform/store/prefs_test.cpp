/*
 * Checks that stored preferences survive closing, wiping, sealing, kills, damaged files and a full
 * disk. Writes are gathered during a frame and saved with it or by Close; reading after Close
 * opens the file again, which shows what was really saved. The kill tests run the game in a child
 * process and read the result in the parent.
 */
#include "platform/store/prefs.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <thread>

#include "platform/core/files.h"
#include "platform/device/data_folder.h"
#include "platform/scene/loop.h"
#include "support/engine_test.h"

namespace lh {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

class PrefsTest : public EngineTest {
 protected:
  PrefsTest() { DataFolder::Close(); }

  static fs::path File() { return DataFolder::Path() / "prefs.sqlite"; }

  /// Runs `game` in a child process, and kills that as soon as `game` has called its argument and `delay` has passed.
  template <class Game>
  static void RunAndKill(Game game, std::chrono::microseconds delay = {}) {
    // An SQLite connection must not be carried across a fork, so the store is closed first; the
    // folder is opened, so that parent and child share it.
    Prefs::Close();
    DataFolder::Path();
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      game([&] { close(ready[1]); });
      _exit(1);
    }
    // The read below ends only when every copy of the write end is closed, the parent's own
    // included.
    close(ready[1]);
    char nothing = 0;
    // End of file also comes if the child ends early; the check for SIGKILL below tells the two
    // apart.
    EXPECT_EQ(read(ready[0], &nothing, 1), 0);
    close(ready[0]);
    std::this_thread::sleep_for(delay);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  }
};

TEST_F(PrefsTest, KeepsKindsAndValuesAcrossRuns) {
  Prefs::SetInt("int", INT32_MIN);
  Prefs::SetFloat("float", 2);
  Prefs::SetFloat("nan", NAN);
  Prefs::SetString("digits", "12");
  // The key would break a statement pasted together from text, and the s suffix keeps the value's
  // bytes after the zero.
  Prefs::SetString("'; DROP TABLE prefs; --", "a\0家"s);
  Prefs::SetInt("gone", 1);
  // Saves gone first, so that the delete has a stored value to remove.
  RunFrames();
  Prefs::DeleteKey("gone");
  Prefs::Close();

  EXPECT_EQ(Prefs::GetInt("int"), INT32_MIN);
  EXPECT_EQ(Prefs::GetFloat("float"), 2);
  EXPECT_TRUE(std::isnan(Prefs::GetFloat("nan")));
  EXPECT_EQ(Prefs::GetString("'; DROP TABLE prefs; --"), "a\0家"s);
  EXPECT_EQ(Prefs::GetInt("digits", -1), -1);
  EXPECT_EQ(Prefs::GetString("int", "other"), "other");
  EXPECT_FALSE(Prefs::HasKey("gone"));

  Prefs::DeleteAll();
  Prefs::SetInt("after", 1);
  Prefs::Close();
  EXPECT_FALSE(Prefs::HasKey("int"));
  EXPECT_TRUE(Prefs::HasKey("after"));
  for (const fs::path& file : fs::directory_iterator(DataFolder::Path())) {
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write) << file;
  }
}

TEST_F(PrefsTest, ASealedStoreKeepsTheWipeUntilItIsLetGo) {
  Prefs::SetInt("coins", 100);
  RunFrames();
  Prefs::DeleteAll();
  Prefs::Seal();
  Prefs::SetInt("coins", 5);  // as a quit handler would
  Prefs::SetString("late", "x");
  RunFrames();
  EXPECT_FALSE(Prefs::HasKey("coins"));
  // Close lets go of the seal: writes made under it are lost, and later ones are saved again.
  Prefs::Close();
  EXPECT_FALSE(Prefs::HasKey("coins"));
  EXPECT_FALSE(Prefs::HasKey("late"));
  EXPECT_FALSE(Prefs::IsSealed());
  Prefs::SetInt("next run", 1);
  Prefs::Close();
  EXPECT_TRUE(Prefs::HasKey("next run"));
}

TEST_F(PrefsTest, AKillInsideAFrameLosesThatFrameAlone) {
  RunAndKill([](auto ready) {
    Loop::Post([] { Prefs::SetInt("coins", 100); });
    RunFrames();
    Loop::Post([&] {
      Prefs::SetInt("coins", 40);
      ready();
      // Blocks inside the frame until the kill, so 40 is never committed and the 100 of the frame
      // before remains.
      pause();
      Prefs::SetInt("sofas", 1);
    });
    RunFrames();
  });
  EXPECT_EQ(Prefs::GetInt("coins"), 100);
}

TEST_F(PrefsTest, AKillInsideACommitNeverSplitsIt) {
  constexpr int kKeys = 200;
  const auto write_forever = [](auto ready) {
    for (int frame = 0;; ++frame) {
      for (int key = 0; key < kKeys; ++key) {
        // All keys of a frame share one text, so a key that differs from key 0 after the kill
        // would show half a commit.
        Prefs::SetString(std::to_string(key), std::to_string(frame) + std::string(500, '.'));
      }
      RunFrames();
      if (frame == 0) {
        ready();
      }
    }
  };
  for (int round = 0; round < 15; ++round) {
    // Delays run from 0 to 9800 microseconds in steps of 700, so that the kills can land at
    // different points of the writing.
    RunAndKill(write_forever, std::chrono::microseconds(700 * round));
    ASSERT_TRUE(Prefs::HasKey("0"));
    for (int key = 1; key < kKeys; ++key) {
      ASSERT_EQ(Prefs::GetString(std::to_string(key)), Prefs::GetString("0"));
    }
  }
}

TEST_F(PrefsTest, SetsEachDamagedFileAside) {
  Prefs::SetString("story", std::string(50'000, 'x'));
  Prefs::Close();
  const std::string damaged[] = {ReadFile(File())->substr(0, 9000), "not a database at all"};
  for (const std::string& bytes : damaged) {
    WriteFileAtomically(File(), bytes);
    EXPECT_FALSE(Prefs::HasKey("story"));
    Prefs::SetInt("coins", 5);
    Prefs::Close();
    EXPECT_EQ(Prefs::GetInt("coins"), 5);
    Prefs::Close();
  }
  // Damaged files are numbered and kept byte for byte, so the second does not replace the first.
  EXPECT_EQ(ReadFile(File().string() + ".damaged-1"), damaged[0]);
  EXPECT_EQ(ReadFile(File().string() + ".damaged-2"), damaged[1]);
}

TEST_F(PrefsTest, AFullDiskIsReportedOnceAndTheWritesWait) {
  Prefs::SetString("story", std::string(200'000, 'x'));
  rlimit usual{};
  getrlimit(RLIMIT_FSIZE, &usual);
  const rlimit tight{100'000, usual.rlim_max};
  // By default SIGXFSZ ends the process; ignored, it lets a write past the 100,000 byte limit fail
  // with an error instead.
  std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &tight);
  RunFrames(3);
  // The usual limit is back before Close, which saves the value that waited through three frames.
  setrlimit(RLIMIT_FSIZE, &usual);
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("cannot be saved")));
  Prefs::Close();
  EXPECT_EQ(Prefs::GetString("story").size(), 200'000u);
}

}  // namespace
}  // namespace lh
