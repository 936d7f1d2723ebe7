#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/enum_names.h"
#include "platform/services/service.h"

namespace lh {

LH_ENUM(BillingOutcome, Bought, Cancelled, Failed, Pending, Refused);
/// What the player answers in the stand-in's purchase dialog.
LH_ENUM(BillingAnswer, Buy, Cancel, Fail, Later);

/// A product that the billing service sells.
struct BillingProduct {
  std::string id;
  bool subscription = false;
  /// What the store lists it for, in the player's currency; the stand-in's own price when blank.
  std::string price;
};

/// A purchase's outcome. Only a bought one has a receipt.
struct BillingResult {
  BillingOutcome outcome = BillingOutcome::Failed;
  std::string orderId;
  std::string productId;
  std::string receipt;
};

/// The app store's billing service. It keeps each bought purchase until it is acknowledged and hands it over again at
/// every connection, and finishes a pending one later, also in another run: both come to the purchase listener. The
/// stand-in keeps its purchases in a file of its own in the data folder and asks on a stand-in card, whose buttons are
/// the answers of `BillingAnswer`; "Later" goes through a minute of wall clock later, or at the next connection. With
/// the network off it refuses to connect and to sell.
class Billing : public Service<Billing> {
 public:
  static std::unique_ptr<Billing> MakeStandIn();

  /// For purchases that nobody asked for in this call: handed over at connection, or finished later.
  virtual void SetPurchaseListener(Callback<void(const BillingResult&)> listener) = 0;
  virtual void SetLapseListener(Callback<void(const std::string& productId)> listener) = 0;

  virtual void Connect(const std::vector<BillingProduct>& products, Callback<void(bool)> done) = 0;
  /// Empty when unknown or not connected.
  virtual std::string LocalPrice(const std::string& productId) const = 0;
  virtual std::string CurrencyCode(const std::string& productId) const = 0;

  virtual void Buy(const std::string& productId, const std::string& orderId,
                   Callback<void(const BillingResult&)> done) = 0;
  /// The purchase is granted: the service forgets it.
  virtual void Acknowledge(const std::string& orderId) = 0;
  /// Whether the service knows the order: asked for in this run, or bought or pending and not yet acknowledged.
  /// Once connected, an order that it does not know was never bought.
  virtual bool KnowsOrder(const std::string& orderId) const = 0;

  /// From what is stored, also before connecting.
  virtual bool IsSubscribed(const std::string& productId) const = 0;
  /// Hands the active subscriptions to the purchase listener again.
  virtual void Restore(Callback<void(bool)> done) = 0;

  /// The answer to the purchase that waits, or to the next one: the stand-in's card answers through it; a test may
  /// answer ahead, and no card is shown then.
  virtual void Answer(BillingAnswer answer) = 0;
  /// The subscription ends, as when it is not renewed.
  virtual void Lapse(const std::string& productId) = 0;
};

}  // namespace lh
