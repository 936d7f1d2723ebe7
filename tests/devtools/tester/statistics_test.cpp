/*
 * Checks how finished runs become tables, files and JSON. Static functions of AutoPlayArea turn a
 * list of runs into a table, by stage or by run, and TableToExcel writes it as tabbed text, which
 * the tests read back from a temporary folder. A run is given as its stage, whether it was won,
 * the steps used and the steps left.
 */
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "devtools/tester/auto_play_area.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "support/temp_folder.h"

namespace lh {
namespace {

// A file that is not there reads as empty text, so the comparison fails rather than the read.
std::string ReadAll(const std::filesystem::path& path) {
  return ReadFile(path).value_or("");
}

/// The lines of the table as the file writes them, after its header.
std::vector<std::string> Rows(const StatisticsTable& table, const std::filesystem::path& path) {
  AutoPlayArea tester;
  tester.TableToExcel(&table, path.string());
  std::istringstream text(ReadAll(path));
  std::vector<std::string> lines;
  std::string header;
  std::getline(text, header);
  for (std::string line; std::getline(text, line);) {
    lines.push_back(line);
  }
  return lines;
}

ListStageStatistics Runs(std::vector<StageStatistics> runs) {
  return {std::move(runs)};
}

class StatisticsTest : public testing::Test {
 protected:
  TempFolder folder;
  // Built from folder, so it must be declared after it. The Statistics folder does not exist yet,
  // and TableToExcel has to make it.
  std::filesystem::path file = folder.Path() / "Statistics" / "table.xlsx";
};

TEST_F(StatisticsTest, EachStageOfTheRangeGetsItsWinsItsShareAndTheAveragesOfItsWins) {
  struct Case {
    const char* name;
    ListStageStatistics runs;
    int start;
    int end;
    std::vector<std::string> rows;
  };
  // The columns are stage, wins, losses, share won, average steps used and average steps left,
  // with the averages over wins only. In the first case (14 + 16 + 18) / 3 = 16 and (6 + 4 + 2) /
  // 3 = 4; the lost run counts only in the losses and the share, 3 of 4.
  const Case cases[] = {
      {"three wins of four",
       Runs({{12, true, 14, 6}, {12, false, 20, 0}, {12, true, 16, 4}, {12, true, 18, 2}}),
       12,
       12,
       {"12\t3\t1\t75.00%\t16.00\t4.00"}},
      {"no win: the averages are 0 of 0",
       Runs({{5, false, 20, 0}, {5, false, 20, 0}, {6, true, 3, 17}}),
       5,
       6,
       {"5\t0\t2\t0.00%\tNaN\tNaN", "6\t1\t0\t100.00%\t3.00\t17.00"}},
      {"a stage without runs names itself",
       Runs({{7, true, 1, 2}}),
       7,
       8,
       {"7\t1\t0\t100.00%\t1.00\t2.00", "8\t0\t0\tNaN%\tNaN\tNaN"}},
      {"an end below the start: no stage at all", Runs({{9, true, 1, 2}}), 9, 8, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Rows(AutoPlayArea::EveryStageTable(c.runs, c.start, c.end), file), c.rows);
  }
}

TEST_F(StatisticsTest, TheRunsFileIsTabbedTextThatReplacesAnOlderOne) {
  std::filesystem::create_directories(file.parent_path());
  // Longer than the new text, so any rest of the old file would show. The temporary stream closes
  // at the end of this statement, before the table is written.
  std::ofstream(file) << std::string(500, 'x');
  AutoPlayArea tester;
  const ListStageStatistics runs = Runs({{3, true, 4, 16}, {3, false, 20, 0}});
  const StatisticsTable table = AutoPlayArea::EveryRunTable(runs);
  tester.TableToExcel(&table, file.string());
  // UTF-8 with no byte-order mark, a header line, and no line for the table's name.
  EXPECT_EQ(ReadAll(file), "关卡\t是否过关\t消耗步数\t剩余步数\n3\tTrue\t4\t16\n3\tFalse\t20\t0\n");

  // Blanks at both ends of a cell's text are dropped.
  StatisticsTable padded{"name", {"a", "b"}, {{std::string("  x "), 7}}};
  tester.TableToExcel(&padded, file.string());
  EXPECT_EQ(ReadAll(file), "a\tb\nx\t7\n");
}

TEST_F(StatisticsTest, AMissingTableIsLoggedAndWritesNothing) {
  std::vector<std::string> errors;
  const Log::Sink outer = Log::SetSink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) {
      errors.emplace_back(line);
    }
  });
  AutoPlayArea tester;
  tester.TableToExcel(nullptr, file.string());
  // The sink holds errors by reference, so the old one goes back before that list is gone.
  Log::SetSink(outer);
  EXPECT_EQ(errors, std::vector<std::string>{"表格出错了！！！！" + file.string()});
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(StatisticsTest, TheClipboardGetsTheRunsAsOneLineOfJson) {
  EXPECT_EQ(AutoPlayArea::StatisticsJson(Runs({{1, true, 3, 27}, {2, false, 20, 0}})),
            R"({"Statisticses":[{"Stage":1,"IsWin":true,"UseStep":3,"SurplusStep":27},)"
            R"({"Stage":2,"IsWin":false,"UseStep":20,"SurplusStep":0}]})");
  // No runs give an empty array, not null or a missing member.
  EXPECT_EQ(AutoPlayArea::StatisticsJson({}), R"({"Statisticses":[]})");
}

}  // namespace
}  // namespace lh
