#pragma once

#include "platform/core/ref.h"

namespace lh {

/// The reward for each day of playing in a row.
class DailyRewardManager : public Tracked {
 public:
  static inline Ref<DailyRewardManager> instance;

  DailyRewardManager() { instance = this; }

  // TODO(events): the gate.
  void DetectActive() {}
  bool IsActive() const { return false; }

  // TODO(events): begin a new day, and start over after a missed one.
  void ClearData() {}
  void OnSpaceMoreThanOneDay() {}
};

}  // namespace lh
