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
  // TODO(events): how full the piggy is, and what breaking it gives.
  bool Full() const { return false; }
  /// Full enough to be bought.
  bool CanBuy() const { return false; }
  int CurDiamondCount() const { return 0; }
};

}  // namespace lh
