#pragma once

#include <string>

#include <vector>

#include "events/rewards/common_reward.h"
#include "platform/core/callback.h"
#include "platform/core/event.h"

namespace lh {

enum class OrderState { None, Waiting, Complete, Cancel, Error };

/// One attempt to buy a product.
struct PurchaseOrder {
  std::string title;
  std::string purchaseId;
  OrderState state = OrderState::None;
  float price = 0;
  std::string currencyCode;
  /// What a completed order gives, and the source to credit it with.
  std::vector<CommonReward> gives;
  std::string purchaseSource;
};

// TODO(shop): an order that is built and not yet started; until the store exists it fails at once.
class PurchasePrepare {
 public:
  PurchasePrepare& OnComplete(Callback<void(const PurchaseOrder&)> done) {
    m_onComplete = std::move(done);
    return *this;
  }
  void Start() {
    m_order.state = OrderState::Error;
    if (m_onComplete) {
      m_onComplete(m_order);
    }
  }

 private:
  Callback<void(const PurchaseOrder&)> m_onComplete;
  PurchaseOrder m_order;
};

/// Sells products for real money.
// TODO(shop): the store, its orders and the stored totals.
class PurchaseManager {
 public:
  /// With the receipt, once the totals include the purchase.
  static inline Event<const PurchaseOrder&, const std::string&> OnBuyAnalytics;
  static inline float TotalPurchase = 0;
  static inline int PurchaseCount = 0;
  /// Of the last purchase: when, as text, and which product.
  static inline std::string LastPurchaseTime;
  static inline std::string LastPurchaseItem;

  static void Load() {}
  // TODO(shop): the orders of an offer and of the subscription, prices, the double piles and restoring.
  static PurchasePrepare BuyItem(int /*shopItemId*/) { return {}; }
  static PurchasePrepare Subscription() { return {}; }
  static std::string GetStorePurchaseString(int /*purchaseCode*/) { return {}; }
  static std::string GetStoreBeforeDiscountString(int /*purchaseCode*/, float /*discountPrecent*/) { return {}; }
  static bool IsDoubleItem(int /*shopItemId*/) { return false; }
  static void Restore(const Callback<void(bool)>& done) { done(false); }
  // TODO(shop): order a shop item from the store; until the store exists every order fails at once.
  static void BuyItem(int /*shopItemId*/, const Callback<void(const PurchaseOrder&)>& done) {
    PurchaseOrder order;
    order.state = OrderState::Error;
    done(order);
  }
};

}  // namespace lh
