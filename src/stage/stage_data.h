#pragma once

#include <cstdint>
#include <memory>

namespace lh {

/// One level, as its file describes it.
class StageData {
 public:
  // TODO(stage): read the cohorts from the remote flag.
  static void InitDimensions() {}
  // TODO(stage): the stored version of the level files.
  static int32_t DataVersion() { return 0; }

  /// Null for a stage that is missing or unreadable.
  // TODO(stage): read the level file.
  static std::shared_ptr<StageData> LoadStage(int /*stage*/, int /*editDimension*/) { return nullptr; }

  int StageNum = 0;
};

}  // namespace lh
