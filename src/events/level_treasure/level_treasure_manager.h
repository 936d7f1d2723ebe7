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
};

}  // namespace lh
