#pragma once

#include "platform/core/ref.h"

namespace lh {

/// The piggy bank, which wins fill with gems.
class PiggyBankManager : public Tracked {
 public:
  static inline Ref<PiggyBankManager> instance;

  PiggyBankManager() { instance = this; }

  // TODO(events): the gate.
  void DetectActive() {}
  bool IsActive() const { return false; }
  // TODO(events): the levels passed into the piggy.
  void SetPiggyPassStage(int /*stage*/) {}
  // TODO(events): the bank's level, and whether it holds all it can.
  int PiggyLevel() const { return 1; }
  bool Full() const { return false; }
};

}  // namespace lh
