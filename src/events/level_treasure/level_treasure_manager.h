#pragma once

#include "platform/core/ref.h"

namespace lh {

/// The treasure that opens after a number of passed levels.
class LevelTreasureManager : public Tracked {
 public:
  static inline Ref<LevelTreasureManager> instance;

  LevelTreasureManager() { instance = this; }

  // TODO(events): the gate.
  void DetectActive() {}
  bool IsActive() const { return false; }
  // TODO(events): the levels passed towards the chest, and handing it out once.
  int PassedCount() const { return 0; }
  bool CanGetReward() const { return false; }
  void GetTreasure() {}
};

}  // namespace lh
