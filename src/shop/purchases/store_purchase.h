#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "shop/purchases/purchase_manager.h"

namespace lh {

struct BillingResult;

/// The store layer over the billing service. It keeps every started order in the saved data until its rewards are
/// saved, with two marks: counted in the totals, and granted. The grant's frame sets the mark; the billing service
/// hears of it a frame later. A purchase that the service hands over again finds its order: granted ones are only
/// acknowledged, others come back as late orders, counted once.
class StorePurchase final : public PurchaseManager::PurchaseInterface, public Tracked {
 public:
  using PurchaseOrder = PurchaseManager::PurchaseOrder;
  using PurchaseApiState = PurchaseManager::PurchaseApiState;
  using PurchaseState = PurchaseManager::PurchaseState;

  static constexpr const char* kKeptOrdersKey = "PurchaseKeptOrders";

  /// An order as the saved data keeps it.
  struct KeptOrder {
    PurchaseOrder order;
    bool counted = false;
    bool granted = false;

    LH_JSON_FIELDS(order, counted, granted);
  };

  static std::unique_ptr<PurchaseManager::PurchaseInterface> Make() { return std::make_unique<StorePurchase>(); }

  StorePurchase();

  void ShowWaitUI(const PurchaseOrder& order) override;
  void CloseWaitUI(const PurchaseOrder& order) override;
  void InitPurchase(Action done) override;
  void OnInitComplete() override;
  void Purchase(const PurchaseOrder& order) override;
  void AddProduct(const PurchaseSetting::PurchaseItem& product) override;
  std::string GetPurchasePrice(const std::string& purchaseId) const override;
  PurchaseInterface& OnComplete(PurchaseManager::OrderCallback done) override;
  PurchaseApiState GetInitState() const override { return m_initState; }
  PurchaseState GetPurchaseState() const override { return m_purchaseState; }
  bool IsSubscribe(const std::string& purchaseId) const override;
  void OnSubscriptionSuccess(const std::string& purchaseId) override;
  void OnSubscriptionFailed(const std::string& purchaseId) override;
  void Restore(Callback<void(bool)> done) override;
  void OnGranted(const PurchaseOrder& order) override;

  /// What the saved data keeps now.
  static std::vector<KeptOrder> ReadKept();

 private:
  struct Running {
    PurchaseOrder order;
    PurchaseManager::OrderCallback done;
  };

  void OnResult(const BillingResult& result);
  void Settle(Running running, const BillingResult& result);
  void Complete(Running running, const std::string& receipt);
  void OnHandedOver(const BillingResult& result);
  void TakeLate(KeptOrder kept, const std::string& receipt);
  std::optional<KeptOrder> OrderOfUnknown(const BillingResult& result);
  void Refuse(PurchaseOrder order, const PurchaseManager::OrderCallback& done);
  void Report(const Running& running, const std::string& receipt);
  void AcknowledgeGranted();
  void ForgetNeverBought();
  void AcknowledgeNextFrame(const std::string& orderId);

  KeptOrder* Find(const std::string& orderId);
  void Keep(const KeptOrder& kept);
  void Forget(const std::string& orderId);
  void Save() const;

  std::vector<PurchaseSetting::PurchaseItem> m_products;
  std::vector<KeptOrder> m_kept;
  /// Orders of this run that wait in the deferred list for their grant.
  std::vector<std::string> m_queued;
  std::optional<Running> m_running;
  PurchaseManager::OrderCallback m_nextDone;
  std::vector<Action> m_initDone;
  PurchaseApiState m_initState = PurchaseApiState::None;
  PurchaseState m_purchaseState = PurchaseState::None;
};

}  // namespace lh
