#pragma once

#include "platform/core/ref.h"

namespace lh {

struct PurchaseOrder;

/// The event that offers an endless chain of free and paid rewards.
class EndlessRewardsManager : public Tracked {
 public:
  static inline Ref<EndlessRewardsManager> Instance;

  EndlessRewardsManager() { Instance = this; }

  // TODO(events): the gate.
  void DetectActive() {}
  bool IsActive() const { return false; }
  // TODO(events): watch the end of the event.
  void Update() {}
  /// Whether the window is due; asking clears the mark.
  // TODO(events): the gate and the mark.
  bool NeedPop() { return false; }
  // TODO(events): a paid link of the chain that was bought when nobody waited for it.
  void Supplement(const PurchaseOrder& /*order*/) {}
};

}  // namespace lh
