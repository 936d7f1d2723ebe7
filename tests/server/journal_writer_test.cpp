/*
 * Runs a JournalWriter against a real file in a temporary folder and judges it by reading that
 * file back. One test has eight threads append lines at once, each looking for its own line as
 * soon as the waiting call returns, then checks order and duplicates after all have joined. The
 * other polls for lines nobody waited for, then lets the journal go out of scope before reading
 * the second file beside it.
 */
#include "server/journal_writer.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace lh {
namespace {

constexpr size_t kLargeFile = 64 << 20;

class JournalWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at once out of each other's folder; a folder
    // left under a reused id is removed first.
    m_folder = std::filesystem::temp_directory_path() / fmt::format("lumenhall-journal-{}", getpid());
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
  }
  void TearDown() override { std::filesystem::remove_all(m_folder); }

  std::filesystem::path File() const { return m_folder / "journal"; }

  static std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // The newline is part of the result, so a search for it matches only a line written to its end.
  static std::string Line(const char* method, const std::string& path) {
    return fmt::format(R"({{"method":"{}","path":"{}"}})", method, path) + "\n";
  }

  std::filesystem::path m_folder;
};

TEST_F(JournalWriterTest, EachCallerFindsItsLineWrittenWhenItReturnsHoweverManyWriteAtOnce) {
  constexpr int kCallers = 8;
  constexpr int kLinesEach = 40;
  JournalWriter journal(File(), kLargeFile, "lumenhall");
  std::vector<std::string> missing;
  std::mutex missing_mutex;
  {
    // The jthreads join at the end of this scope, so the code after it reads missing without the
    // lock.
    std::vector<std::jthread> callers;
    for (int caller = 0; caller < kCallers; ++caller) {
      callers.emplace_back([&, caller] {
        for (int i = 0; i < kLinesEach; ++i) {
          const std::string line = Line("POST", fmt::format("/api/apps/lumenhall/buckets/b{}/objects/{}", caller, i));
          // Lines that nobody waits for go in between, as refusals and hang-ups do.
          journal.Append(Line("GET", fmt::format("/refused/{}/{}", caller, i)));
          journal.AppendAndWait(line);
          if (Read(File()).find(line) == std::string::npos) {
            const std::lock_guard lock(missing_mutex);
            missing.push_back(line);
          }
        }
      });
    }
  }
  EXPECT_EQ(missing, std::vector<std::string>{}) << "answered before their lines were in the journal";
  // Each caller's lines in the order it wrote them, each once.
  std::stringstream written(Read(File()));
  std::vector<int> next(kCallers, 0);
  std::set<std::string> seen;
  for (std::string line; std::getline(written, line);) {
    EXPECT_TRUE(seen.insert(line).second) << line;
    int caller = 0;
    int count = 0;
    // Both numbers convert only for POST lines; a GET line stops matching at the method and gives
    // 0, so it is checked for duplicates alone.
    if (std::sscanf(line.c_str(), R"({"method":"POST","path":"/api/apps/lumenhall/buckets/b%d/objects/%d"})", &caller,
                    &count) == 2) {
      EXPECT_EQ(count, next[caller]++) << line;
    }
  }
  EXPECT_EQ(next, std::vector<int>(kCallers, kLinesEach));
}

TEST_F(JournalWriterTest, LinesThatNobodyWaitsForAreWrittenByTheJournalAndReadsStayOutOfTheKeptFile) {
  const std::string read = Line("GET", "/api/apps/lumenhall/users/me");
  const std::string write = Line("POST", "/api/apps/lumenhall/users/me/buckets/save/objects");
  {
    JournalWriter journal(File(), kLargeFile, "lumenhall");
    journal.Append(read);
    journal.Append(write);
    // Gives up after 1000 sleeps of a millisecond, so a line that never arrives fails the
    // comparison below instead of hanging the test.
    for (int i = 0; i < 1000 && Read(File()).size() < read.size() + write.size(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(Read(File()), read + write) << "written while the journal lives";
  }
  std::filesystem::path kept = File();
  kept += ".kept";
  EXPECT_EQ(Read(kept), write);
}

}  // namespace
}  // namespace lh
