#pragma once

#include "platform/core/ref.h"

namespace lh {

/// The player's subscription: whether it is active, as the store knows it, and the subscriber's once-a-day perks.
/// `PurchaseManager::Load` makes the one instance.
class SubscribeManager : public Tracked {
 public:
  static constexpr const char* KEY_LAST_REWARD_DATE = "KEY_LAST_REWARD_DATE_LONG";
  static constexpr const char* KEY_LAST_ADDSTEP_DATE = "KEY_LAST_ADDSTEP_DATE";
  static constexpr float AddStepDiscount = 0.5f;
  static constexpr float UnlockFurnitureDiscount = 0.8f;
  /// The purchase code of the subscription's product.
  static constexpr int SubscribePayIndex = 13;

  static inline Ref<SubscribeManager> Instance;

  /// Asks the store whether the subscription is active.
  SubscribeManager();

  bool IsSubscribed() const { return isSubscribed; }
  /// The store's word; the life cap follows it.
  void SetIsSubscribed(bool value);

  /// The sales window's button.
  // TODO(shop): the order of the subscription, and its welcome reward.
  void BuySubscribe() {}
  // TODO(shop): the subscription's buy event.
  void LogEventSubscribeBuy() {}

  bool isSubscribed = false;
  // TODO(shop): a subscriber's discount of the day on the first moves offer; cleared once used.
  bool CanUseAddStepDiscount = false;
  /// A subscriber's reward of the day is due.
  // TODO(shop): the day of the last reward.
  bool NeedSendDailyReward() const { return false; }
};

}  // namespace lh
