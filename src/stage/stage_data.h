#pragma once

#include <cstdint>

namespace lh {

/// One level, as its file describes it.
class StageData {
 public:
  // TODO(stage): read the cohorts from the remote flag.
  static void InitDimensions() {}
  // TODO(stage): the stored version of the level files.
  static int32_t DataVersion() { return 0; }
};

}  // namespace lh
