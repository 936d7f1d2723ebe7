#pragma once

#include <string_view>

#include "platform/core/date_time.h"
#include "platform/core/ref.h"

namespace lh {

struct PurchaseOrder;

/// The player's subscription: whether it runs, and the two perks of the day that it hands out itself, the daily
/// reward and the first extra moves at half price. Both renew when the device's date changes, whichever way it moves.
/// The store switches the subscription on and off; the other perks are read from `IsSubscribed` where they apply.
class SubscribeManager : public Tracked {
 public:
  static constexpr std::string_view KEY_LAST_REWARD_DATE = "KEY_LAST_REWARD_DATE_LONG";
  static constexpr std::string_view KEY_LAST_ADDSTEP_DATE = "KEY_LAST_ADDSTEP_DATE";
  static constexpr float AddStepDiscount = 0.5f;
  static constexpr float UnlockFurnitureDiscount = 0.8f;
  /// The purchase code of the subscription product.
  static constexpr int SubscribePayIndex = 13;

  static inline Ref<SubscribeManager> Instance;

  /// Asks the store whether the subscription product is active; `PurchaseManager::Load` makes the one instance. A
  /// second one throws.
  SubscribeManager();
  /// With the store's answer already given.
  explicit SubscribeManager(bool subscribed);
  ~SubscribeManager() override;

  /// Whether the subscription is on sale.
  static bool IsActive();

  /// False before the manager exists.
  static bool IsPlayerSubscribed() { return Instance && Instance->isSubscribed; }
  bool IsSubscribed() const { return isSubscribed; }
  void SetIsSubscribed(bool value);

  DateTime LastRewardDate() const { return lastRewardDate; }
  void SetLastRewardDate(DateTime date);
  DateTime LastAddStepDate() const { return lastAddStepDate; }
  void SetLastAddStepDate(DateTime date);

  /// Today's reward is still due. Setting it, to anything, takes today's.
  bool NeedSendDailyReward() const;
  void SetNeedSendDailyReward(bool value);
  /// Today's half-price moves are still there. Setting it, to anything, spends them.
  bool CanUseAddStepDiscount() const;
  void SetCanUseAddStepDiscount(bool value);

  /// Only a toast for a subscriber.
  void BuySubscribe();
  void OnSubscribeSuccess(const PurchaseOrder& order);
  /// Grants today's reward; it checks nothing, so its window must ask once.
  void SendDailyReward();
  void RemoveAds();

  static void LogEventSubscribePop(int popIndex);
  static void LogEventSubscribeClick();
  static void LogEventSubscribeBuy();

 private:
  void Register();
  /// Takes the store's answer, and marks the first start.
  void Start(bool subscribed);
  void Init(bool subscribed);
  static bool IsToday(DateTime date);

  DateTime lastRewardDate;
  DateTime lastAddStepDate;
  bool isSubscribed = false;
};

}  // namespace lh
