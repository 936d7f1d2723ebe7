#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "stage/position.h"

namespace lh {

/// One run of the tester on one stage.
struct StageStatistics {
  int32_t Stage = 0;
  bool IsWin = false;
  /// The run's steps minus those left.
  int32_t UseStep = 0;
  int32_t SurplusStep = 0;
};

/// The runs of a series, in the order they ended.
struct ListStageStatistics {
  std::vector<StageStatistics> Statisticses;
};

/// A move that the search found: a swap of the two cells, or a double tap on `currentPos` when `targetPos` is
/// `Position::UnAvailablePos`.
struct TargetPositions {
  Position currentPos;
  Position targetPos;
};

/// A table of the tester's results, written as lines of tab-separated cells. Its name stays in memory.
struct StatisticsTable {
  using Cell = std::variant<int32_t, bool, std::string>;

  std::string name;
  std::vector<std::string> columns;
  std::vector<std::vector<Cell>> rows;
};

}  // namespace lh
