#pragma once

namespace lh {

/// Statistics of the moves in one level. Only the rainbow swaps are counted so far.
struct StageStandard {
  int TotalMovePoints = 0;
  int LastStepMovepoints = 0;
  int BigChangeCount = 0;
  int FirstBigChangeStep = 0;
  int RainbowToSpecialCount = 0;
};

}  // namespace lh
