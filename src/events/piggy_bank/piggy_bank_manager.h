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
  // TODO(events): the gems in the bank, and what the home panel plays for them when it next shows.
  int CurDiamondCount = 0;
  bool Full = false;
  bool needPlayAddAnimWhenHudShow = false;
  bool needPlayFullEffectWhenHudShow = false;
  /// Full enough to be bought.
  bool CanBuy() const { return false; }
  // TODO(events): the bank bought: emptied, and on to its next level.
  void OnBuySuccess() {}
  // TODO(events): the bank's level.
  int PiggyLevel() const { return 1; }
};

}  // namespace lh
