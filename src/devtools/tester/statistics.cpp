// What a finished series leaves behind: the records as JSON for the clipboard, and two files of tab-separated lines,
// one line per run and one per stage. The files are named ".xlsx" so that a spreadsheet opens them; they are plain
// UTF-8 text without a byte-order mark.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "devtools/tester/auto_play_area.h"
#include "platform/core/format.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/device/data_folder.h"
#include "shell/data/global_vars.h"

namespace lh {
namespace {

constexpr char kTab = '\t';
constexpr const char* kTwoDecimals = "F2";

std::string CellText(const StatisticsTable::Cell& cell) {
  return std::visit([](const auto& value) { return ToText(value); }, cell);
}

std::string JoinedLine(const std::vector<std::string>& texts) {
  std::string line;
  for (size_t at = 0; at < texts.size(); ++at) {
    line += (at == 0 ? "" : std::string(1, kTab)) + std::string(Trim(texts[at]));
  }
  return line + "\n";
}

/// A share in single precision, as the tables write it; 0 of 0 is NaN.
float Ratio(int part, int whole) {
  return static_cast<float>(part) / static_cast<float>(whole);
}

/// Where a file of the series goes: the data folder's "Statistics", named by the range and today's local date.
std::string StatisticsPath(const std::string& kind, int start, int end) {
  const std::string date = GlobalVars::TimeNow().ToString("yyyy-MM-dd");
  const std::string name = kind + std::to_string(start) + "_" + std::to_string(end) + "_" + date + ".xlsx";
  return (DataFolder::Path() / "Statistics" / name).string();
}

/// The row of one stage, over the records of its runs.
std::vector<StatisticsTable::Cell> StageRow(int stage, const std::vector<StageStatistics>& runs) {
  int all = 0;
  int won = 0;
  int usedWhenWon = 0;
  int leftWhenWon = 0;
  int first = stage;
  for (const StageStatistics& run : runs) {
    if (run.Stage != stage) {
      continue;
    }
    first = all == 0 ? run.Stage : first;
    ++all;
    if (run.IsWin) {
      ++won;
      usedWhenWon += run.UseStep;
      leftWhenWon += run.SurplusStep;
    }
  }
  constexpr float kPercent = 100;
  return {first,
          won,
          all - won,
          ToText(Ratio(won, all) * kPercent, kTwoDecimals) + "%",
          ToText(Ratio(usedWhenWon, won), kTwoDecimals),
          ToText(Ratio(leftWhenWon, won), kTwoDecimals)};
}

}  // namespace

std::string AutoPlayArea::StatisticsJson(const ListStageStatistics& records) {
  JsonArray runs;
  for (const StageStatistics& run : records.Statisticses) {
    JsonObject record;
    record["Stage"] = run.Stage;
    record["IsWin"] = run.IsWin;
    record["UseStep"] = run.UseStep;
    record["SurplusStep"] = run.SurplusStep;
    runs.push_back(Json(std::move(record)));
  }
  JsonObject list;
  list["Statisticses"] = Json(std::move(runs));
  return WriteJson(Json(std::move(list)));
}

StatisticsTable AutoPlayArea::EveryRunTable(const ListStageStatistics& records) {
  StatisticsTable table{"每次自动过关统计", {"关卡", "是否过关", "消耗步数", "剩余步数"}, {}};
  for (const StageStatistics& run : records.Statisticses) {
    table.rows.push_back({run.Stage, run.IsWin, run.UseStep, run.SurplusStep});
  }
  return table;
}

StatisticsTable AutoPlayArea::EveryStageTable(const ListStageStatistics& records, int start, int end) {
  StatisticsTable table{
      "每关自动过关统计", {"关卡", "过关次数", "失败次数", "过关比例", "过关平均消耗步数", "过关平均剩余步数"}, {}};
  for (int stage = start; stage <= end; ++stage) {
    table.rows.push_back(StageRow(stage, records.Statisticses));
  }
  return table;
}

void AutoPlayArea::CreateStatisticsTable() {
  const StatisticsTable everyRun = EveryRunTable(stageStatistics);
  TableToExcel(&everyRun, StatisticsPath("Statistics_EveryTimes", startStage, endStage));
  const StatisticsTable everyStage = EveryStageTable(stageStatistics, startStage, endStage);
  TableToExcel(&everyStage, StatisticsPath("StageStatistics_EveryStage", startStage, endStage));
}

void AutoPlayArea::TableToExcel(const StatisticsTable* table, const std::string& path) {
  if (!table) {
    Log::Error("表格出错了！！！！" + path);
    return;
  }
  Log::Info("转Excel...");
  const size_t slash = path.rfind('/');
  if (slash != std::string::npos) {
    std::filesystem::create_directories(path.substr(0, slash + 1));
  }
  std::ofstream file;
  // A file that cannot be written ends the series' outputs here, as a full disk would.
  file.exceptions(std::ios::failbit | std::ios::badbit);
  file.open(path, std::ios::binary | std::ios::trunc);
  file << JoinedLine(table->columns);
  for (const auto& row : table->rows) {
    std::vector<std::string> texts;
    for (const StatisticsTable::Cell& cell : row) {
      texts.push_back(CellText(cell));
    }
    file << JoinedLine(texts);
  }
  file.close();
  Log::Info("转Excel完成...");
}

}  // namespace lh
