/*
 * Takes purchases through the billing service and keeps a saved record of a started order until
 * its rewards are given and acknowledged. Purchase saves the order, then calls Buy; the answer
 * reaches OnResult and goes through Settle to Complete, or to Forget and Report when it failed.
 * Purchases that match no running order enter by OnHandedOver and go through TakeLate, where they
 * wait for OnGranted. Products have to be added before InitPurchase, which passes the list to the
 * service, and OnComplete has to come before the Purchase it belongs to.
 */
#include "shop/purchases/store_purchase.h"

#include <algorithm>

#include "framework/game_debug.h"
#include "framework/localization/localization_manager.h"
#include "framework/ui/ui_window_manager.h"
#include "platform/core/format.h"
#include "platform/scene/loop.h"
#include "platform/services/billing.h"
#include "shell/data/db.h"
#include "shell/data/global_vars.h"
#include "shell/windows/ui_waiting.h"
#include "shop/ads/ads_adapter.h"
#include "shop/subscription/subscribe_manager.h"

namespace lh {
namespace {

constexpr const char* kTag = "StorePurchase";
/// Before the waiting window offers a way out.
constexpr float kWaitSeconds = 30;
constexpr const char* kRestoredSource = "Restore";

// An outcome without a case of its own counts as an error, so Settle forgets the order and reports
// it.
OrderState StateOf(BillingOutcome outcome) {
  switch (outcome) {
    case BillingOutcome::Bought:
      return OrderState::Complete;
    case BillingOutcome::Cancelled:
      return OrderState::Cancel;
    case BillingOutcome::Pending:
      return OrderState::Waiting;
    default:
      return OrderState::Error;
  }
}

}  // namespace

// The kept orders are read before the listeners are set, so a purchase handed over at once already
// finds its order.
StorePurchase::StorePurchase() : m_kept(ReadKept()) {
  Billing& billing = Billing::Get();
  billing.SetPurchaseListener({this, &StorePurchase::OnHandedOver});
  billing.SetLapseListener({this, &StorePurchase::OnSubscriptionFailed});
}

std::vector<StorePurchase::KeptOrder> StorePurchase::ReadKept() {
  const std::string text = DB::GetString(kKeptOrdersKey);
  if (text.empty()) {
    return {};
  }
  // Text that cannot be parsed is logged and treated as no orders; the next Save writes the new
  // list over it.
  std::optional<std::vector<KeptOrder>> kept = TryFromJsonText<std::vector<KeptOrder>>(text);
  if (!kept) {
    GameDebug::LogError(kTag, "the kept purchase orders cannot be read");
    return {};
  }
  return std::move(*kept);
}

void StorePurchase::ShowWaitUI(const PurchaseOrder& /*order*/) {
  if (UIWindowManager::Instance) {
    UIWindowManager::Instance->Get<UIWaiting>()->ShowWaiting(
        kWaitSeconds, LocalizationManager::GetLocalizationStr("Purchase_Waiting"));
  }
}

void StorePurchase::CloseWaitUI(const PurchaseOrder& /*order*/) {
  if (UIWindowManager::Instance) {
    UIWindowManager::Instance->Get<UIWaiting>()->HideWaiting();
  }
}

// Calls made while a connection is under way add their callback and share its answer. The callback
// runs on failure too, so the caller has to read GetInitState to learn how it went.
void StorePurchase::InitPurchase(Action done) {
  if (done) {
    m_initDone.push_back(std::move(done));
  }
  if (m_initState == PurchaseApiState::Initing) {
    return;
  }
  m_initState = PurchaseApiState::Initing;
  std::vector<BillingProduct> products;
  for (const PurchaseSetting::PurchaseItem& product : m_products) {
    products.push_back({.id = product.purchaseId,
                        .subscription = product.type == PurchaseSetting::PurchaseItemType::Subscription,
                        .price = product.priceStr});
  }
  // The state is set before OnInitComplete, since the callbacks may read it. Old orders are sorted
  // out after a successful connection alone, because the service has to be asked which orders it
  // knows.
  Billing::Get().Connect(products, Callback<void(bool)>(this, [this](bool connected) {
                           m_initState = connected ? PurchaseApiState::InitSuccess : PurchaseApiState::InitFailue;
                           if (connected) {
                             AcknowledgeGranted();
                             ForgetNeverBought();
                           }
                           OnInitComplete();
                         }));
}

void StorePurchase::OnInitComplete() {
  // The list is emptied before the first callback runs, so a callback that calls InitPurchase
  // again adds to a fresh list and not to the one being walked.
  for (const Action& done : std::exchange(m_initDone, {})) {
    done();
  }
}

void StorePurchase::AddProduct(const PurchaseSetting::PurchaseItem& product) {
  m_products.push_back(product);
}

std::string StorePurchase::GetPurchasePrice(const std::string& purchaseId) const {
  return Billing::Get().LocalPrice(purchaseId);
}

PurchaseManager::PurchaseInterface& StorePurchase::OnComplete(PurchaseManager::OrderCallback done) {
  // Held for the next Purchase call, which takes it out again.
  m_nextDone = std::move(done);
  return *this;
}

void StorePurchase::Purchase(const PurchaseOrder& order) {
  // Taken out even if the order is then refused; left in place, it would be called for some later
  // order.
  PurchaseManager::OrderCallback done = std::exchange(m_nextDone, {});
  if (m_running) {
    // The running purchase keeps its own completion; this one ends here.
    GameDebug::LogError(kTag, "a purchase is running; the order of " + order.purchaseId + " is refused");
    Refuse(order, done);
    return;
  }
  Running running{order, std::move(done)};
  running.order.currencyCode = Billing::Get().CurrencyCode(order.purchaseId);
  // Saved before Buy, so that if the run ends while the store is open, a later hand-over still
  // finds the order with its rewards.
  Keep({running.order, false, false});
  // Set before Buy, because OnResult compares against it: an answer that came during the call
  // would otherwise be taken for a handed-over purchase.
  m_running = running;
  m_purchaseState = PurchaseState::Purchasing;
  ShowWaitUI(order);
  Billing::Get().Buy(order.purchaseId, order.orderId, {this, &StorePurchase::OnResult});
}

// The refused order was not kept yet, so there is nothing to forget. It is taken by value because
// its state changes.
void StorePurchase::Refuse(PurchaseOrder order, const PurchaseManager::OrderCallback& done) {
  order.state = OrderState::Error;
  Report({order, done}, {});
}

void StorePurchase::OnResult(const BillingResult& result) {
  if (!m_running || m_running->order.orderId != result.orderId) {
    OnHandedOver(result);
    return;
  }
  // Cleared before the order is settled, so that a completion which starts the next purchase is
  // not refused.
  Running running = *std::exchange(m_running, std::nullopt);
  // A pending purchase counts as Fail here too; its order state, Waiting, is what tells it from a
  // failed one.
  m_purchaseState = result.outcome == BillingOutcome::Bought ? PurchaseState::Success : PurchaseState::Fail;
  CloseWaitUI(running.order);
  Settle(std::move(running), result);
}

// Complete and the failure branch end the order with its completion. A pending order ends here
// without that call, and its rewards come later by way of TakeLate.
void StorePurchase::Settle(Running running, const BillingResult& result) {
  running.order.state = StateOf(result.outcome);
  switch (running.order.state) {
    case OrderState::Complete:
      Complete(std::move(running), result.receipt);
      return;
    case OrderState::Waiting:
      // Kept: it comes back as a late order when it goes through.
      GameDebug::Log(kTag, "the purchase of " + running.order.purchaseId + " is pending");
      return;
    default:
      Forget(running.order.orderId);
      Report(running, {});
      return;
  }
}

// Marks the order, lets the completion grant it, then reports it and acknowledges it a frame
// later.
void StorePurchase::Complete(Running running, const std::string& receipt) {
  KeptOrder* kept = Find(running.order.orderId);
  if (!running.done) {
    // Nobody waits for it any more: granted as a late order.
    TakeLate(kept ? *kept : KeptOrder{running.order}, receipt);
    return;
  }
  if (kept) {
    kept->order = running.order;
    kept->counted = true;
    kept->granted = true;
  }
  // Both marks are saved before the completion runs, so a second hand-over of this order is just
  // acknowledged. The pointer from Find must not be used after this point: the completion may
  // change m_kept.
  Save();
  PurchaseManager::OnBeforeComplete(running.order);
  running.done(running.order);
  if (Billing::Get().IsSubscribed(running.order.purchaseId)) {
    OnSubscriptionSuccess(running.order.purchaseId);
  }
  PurchaseManager::OnAnalysis(running.order, receipt);
  AcknowledgeNextFrame(running.order.orderId);
}

void StorePurchase::Report(const Running& running, const std::string& receipt) {
  PurchaseManager::OnBeforeComplete(running.order);
  running.done(running.order);
  PurchaseManager::OnAnalysis(running.order, receipt);
}

// Three cases for a bought order: already granted, it is acknowledged again; kept but not granted,
// it becomes a late order; not kept at all, it is rebuilt from the catalogue.
void StorePurchase::OnHandedOver(const BillingResult& result) {
  if (result.outcome != BillingOutcome::Bought) {
    return;
  }
  if (const KeptOrder* kept = Find(result.orderId)) {
    if (kept->granted) {
      AcknowledgeNextFrame(result.orderId);
      return;
    }
    TakeLate(*kept, result.receipt);
    return;
  }
  if (std::optional<KeptOrder> unknown = OrderOfUnknown(result)) {
    TakeLate(std::move(*unknown), result.receipt);
  }
}

// The order comes by value, because Keep may overwrite or move the entry it was copied from.
void StorePurchase::TakeLate(KeptOrder kept, const std::string& receipt) {
  const std::string& orderId = kept.order.orderId;
  // The service may hand over the same purchase again while it waits for its grant; the second one
  // is dropped. OnGranted takes the id off this list.
  if (std::ranges::find(m_queued, orderId) != m_queued.end()) {
    return;
  }
  kept.order.state = OrderState::Complete;
  kept.order.isSupplement = true;
  // Read before the mark is set. An order counted in an earlier run but not granted comes in with
  // counted true, so it is queued again without a second OnAnalysis.
  const bool count = !kept.counted;
  kept.counted = true;
  Keep(kept);
  // Queued before the manager is told, so that a grant made during that call can already remove
  // it.
  m_queued.push_back(orderId);
  PurchaseManager::OnSupplementComplete(kept.order);
  if (count) {
    PurchaseManager::OnAnalysis(kept.order, receipt);
  }
}

// Builds an order for a purchase with no record; an empty answer means there is nothing to queue.
std::optional<StorePurchase::KeptOrder> StorePurchase::OrderOfUnknown(const BillingResult& result) {
  const PurchaseSetting::PurchaseItem* product = PurchaseSetting::Instance().GetPurchaseItem(result.productId);
  if (!product) {
    GameDebug::LogError(kTag, "a purchase of an unknown product was handed over: " + result.productId);
    return std::nullopt;
  }
  if (product->type == PurchaseSetting::PurchaseItemType::Subscription) {
    // A restored or renewed subscription: active again, nothing to grant.
    OnSubscriptionSuccess(product->purchaseId);
    Billing::Get().Acknowledge(result.orderId);
    return std::nullopt;
  }
  // The order was never saved: the first offer of the product is what was bought.
  PurchaseOrder order;
  order.orderId = result.orderId;
  order.purchaseId = product->purchaseId;
  order.title = ToText(product->code);
  order.price = product->price;
  order.purchaseSource = kRestoredSource;
  // The search stops at the first offer with this purchase code. Its present comes first in the
  // gives, then its contents; with no such offer, none are added.
  for (const PurchaseSetting::ShopItem& item : PurchaseSetting::Instance().ShopItems) {
    if (item.purchaseCode == product->code) {
      order.gives = item.present;
      order.gives.insert(order.gives.end(), item.contents.begin(), item.contents.end());
      break;
    }
  }
  return KeptOrder{order};
}

// The mark is saved at once, while the record itself stays until the acknowledgement. If the run
// ends in between, AcknowledgeGranted finds the mark at the next connection.
void StorePurchase::OnGranted(const PurchaseOrder& order) {
  std::erase(m_queued, order.orderId);
  if (KeptOrder* kept = Find(order.orderId)) {
    kept->granted = true;
    Save();
  }
  AcknowledgeNextFrame(order.orderId);
}

/// An order granted in a run that ended before it was forgotten: the service may have heard of it already and never
/// hand it over again, so it is acknowledged once more rather than kept for good.
void StorePurchase::AcknowledgeGranted() {
  // The acknowledgement is posted, so Forget does not erase from m_kept while this loop walks it.
  for (const KeptOrder& kept : m_kept) {
    if (kept.granted) {
      AcknowledgeNextFrame(kept.order.orderId);
    }
  }
}

/// An order kept as it was asked for, in a run that ended before the service heard the player's answer: nothing will
/// ever hand it over.
void StorePurchase::ForgetNeverBought() {
  const Billing& billing = Billing::Get();
  // Ids are copied first and forgotten after the loop, since Forget erases from m_kept.
  std::vector<std::string> never;
  for (const KeptOrder& kept : m_kept) {
    const std::string& orderId = kept.order.orderId;
    // A running order is spared, as its answer is still to come through OnResult.
    const bool running = m_running && m_running->order.orderId == orderId;
    if (!kept.granted && !running && !billing.KnowsOrder(orderId)) {
      never.push_back(orderId);
    }
  }
  for (const std::string& orderId : never) {
    GameDebug::Log(kTag, "the order " + orderId + " was never bought; it is forgotten");
    Forget(orderId);
  }
}

void StorePurchase::AcknowledgeNextFrame(const std::string& orderId) {
  // The id is captured by value: the reference may point into a kept order that is gone by the
  // next frame. The service is told before the record is dropped.
  Loop::Post(Action(this, [this, orderId] {
    Billing::Get().Acknowledge(orderId);
    Forget(orderId);
  }));
}

bool StorePurchase::IsSubscribe(const std::string& purchaseId) const {
  return Billing::Get().IsSubscribed(purchaseId);
}

void StorePurchase::OnSubscriptionSuccess(const std::string& /*purchaseId*/) {
  if (SubscribeManager::Instance) {
    SubscribeManager::Instance->SetIsSubscribed(true);
  }
  if (GlobalVars::Ads) {
    GlobalVars::Ads->SetHasBuyRemoveAds(true);
  }
}

void StorePurchase::OnSubscriptionFailed(const std::string& /*purchaseId*/) {
  if (SubscribeManager::Instance) {
    SubscribeManager::Instance->SetIsSubscribed(false);
  }
}

// Without a finished connection the answer is false, given before the call returns.
void StorePurchase::Restore(Callback<void(bool)> done) {
  if (m_initState != PurchaseApiState::InitSuccess) {
    done(false);
    return;
  }
  Billing::Get().Restore(std::move(done));
}

// The pointer is good until m_kept next grows or shrinks.
StorePurchase::KeptOrder* StorePurchase::Find(const std::string& orderId) {
  const auto found =
      std::ranges::find_if(m_kept, [&orderId](const KeptOrder& k) { return k.order.orderId == orderId; });
  return found == m_kept.end() ? nullptr : &*found;
}

// Replaces the entry with the same order id or adds one, so an id appears once in the list.
void StorePurchase::Keep(const KeptOrder& kept) {
  if (KeptOrder* known = Find(kept.order.orderId)) {
    *known = kept;
  } else {
    m_kept.push_back(kept);
  }
  Save();
}

void StorePurchase::Forget(const std::string& orderId) {
  std::erase_if(m_kept, [&orderId](const KeptOrder& k) { return k.order.orderId == orderId; });
  Save();
}

void StorePurchase::Save() const {
  DB::SetString(kKeptOrdersKey, ToJsonText(m_kept));
}

}  // namespace lh
