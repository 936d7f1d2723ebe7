#pragma once

#include <string>
#include <vector>

#include "events/rewards/common_reward.h"
#include "platform/core/enum_names.h"
#include "platform/core/json_record.h"

namespace lh {

LH_ENUM(OrderState, None, Waiting, Complete, Cancel, Error);
/// What was bought: it decides how a late order is granted.
LH_ENUM(OrderType, Shop, ShopPackage, Subscription, GiftPackage, VolatileGift, BattlePass, PiggyBank, EndlessReward);

/// One attempt to buy a product (`PurchaseManager::PurchaseOrder`). The store layer keeps it, field for field, until
/// it is granted; a receipt is never part of it.
struct PurchaseOrder {
  /// With a new `orderId`.
  PurchaseOrder();

  /// The purchase code in decimal, or the gift's id for a gift package's order.
  std::string title;
  /// Made with the order; the billing service and the revenue events know the purchase by it.
  std::string orderId;
  std::string purchaseId;
  /// The order's own copy of what it grants.
  std::vector<CommonReward> gives;
  OrderState state = OrderState::None;
  OrderType type = OrderType::Shop;
  /// In US dollars.
  float price = 0;
  /// Set by the store layer on a late order.
  bool isSupplement = false;
  int stateCode = 0;
  /// Of the local price, filled in by the store layer when the purchase starts.
  std::string currencyCode;
  std::string purchaseSource;

  LH_JSON_FIELDS(title, orderId, purchaseId, gives, state, type, price, isSupplement, stateCode, currencyCode,
                 purchaseSource);
};

}  // namespace lh
