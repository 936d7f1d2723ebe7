#pragma once

#include "platform/core/ref.h"

namespace lh {

/// The gift for a player who comes back after days away.
class ReturnRewardManager : public Tracked {
 public:
  static inline Ref<ReturnRewardManager> instance;

  ReturnRewardManager() { instance = this; }

  // TODO(events): the gate.
  void DetectActive() {}
  bool IsActive() const { return false; }

  // TODO(events): record the return.
  void OnLoginDayChange(int /*spaceDays*/) {}
};

}  // namespace lh
