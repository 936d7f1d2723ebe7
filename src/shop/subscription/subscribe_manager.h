#pragma once

#include "platform/core/ref.h"

namespace lh {

/// The player's subscription.
class SubscribeManager : public Tracked {
 public:
  static inline Ref<SubscribeManager> Instance;

  SubscribeManager() { Instance = this; }

  // TODO(shop): ask the store.
  bool isSubscribed = false;
  // TODO(shop): a subscriber's discount of the day on the first moves offer; cleared once used.
  bool CanUseAddStepDiscount = false;
  /// A subscriber's reward of the day is due.
  bool NeedSendDailyReward() const { return false; }
};

}  // namespace lh
