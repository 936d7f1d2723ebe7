#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/callback.h"
#include "platform/core/date_time.h"
#include "platform/core/enum_names.h"
#include "platform/core/event.h"
#include "shop/purchases/purchase_order.h"
#include "shop/purchases/purchase_setting.h"

namespace lh {

/// Sells products for real money. A feature names its source in `GlobalVars::PurchaseSource`, asks a builder for an
/// order, attaches its completion and starts it:
///
///     GlobalVars::PurchaseSource = "Shop";
///     PurchaseManager::BuyItem(8).OnComplete({this, &UIShop::OnOrder}).Start();
///
/// The store layer behind `PurchaseInterface` buys the product and hands the order back once, to the completion of that
/// order only. A purchase that the store finishes when nobody waits for it any more (after "Later", or after a restart)
/// comes back as a late order, which this class grants itself, by its type, when the home panel is ready for it.
class PurchaseManager {
 public:
  using OrderState = lh::OrderState;
  using OrderType = lh::OrderType;
  using PurchaseOrder = lh::PurchaseOrder;
  /// Of the store layer's current purchase.
  LH_NESTED_ENUM(PurchaseState, None, Purchasing, Fail, Success);
  /// Of the store layer's connection to the billing service.
  LH_NESTED_ENUM(PurchaseApiState, None, Initing, InitSuccess, InitFailue);

  using OrderCallback = Callback<void(const PurchaseOrder&)>;

  /// The store layer: the only road to the billing service.
  class PurchaseInterface {
   public:
    virtual ~PurchaseInterface() = default;

    /// The blocking waiting window while a purchase runs.
    virtual void ShowWaitUI(const PurchaseOrder& order) = 0;
    virtual void CloseWaitUI(const PurchaseOrder& order) = 0;
    /// Connects with the products added so far; ignored while a connection is being made. `done` runs once the
    /// products are known.
    virtual void InitPurchase(Action done) = 0;
    virtual void OnInitComplete() = 0;
    /// Buys `order.purchaseId`, and keeps the order until its outcome is granted. While another purchase runs the
    /// order is refused: it ends `Error` at once, through the completion given with it.
    virtual void Purchase(const PurchaseOrder& order) = 0;
    virtual void AddProduct(const PurchaseSetting::PurchaseItem& product) = 0;
    /// The billing service's local price text, or empty.
    virtual std::string GetPurchasePrice(const std::string& purchaseId) const = 0;
    /// The completion of the order that `Purchase` is called with next.
    virtual PurchaseInterface& OnComplete(OrderCallback done) = 0;
    virtual PurchaseApiState GetInitState() const = 0;
    virtual PurchaseState GetPurchaseState() const = 0;
    /// From the last known state, also before the connection is made.
    virtual bool IsSubscribe(const std::string& purchaseId) const = 0;
    virtual void OnSubscriptionSuccess(const std::string& purchaseId) = 0;
    virtual void OnSubscriptionFailed(const std::string& purchaseId) = 0;
    /// Calls back at once with false when not connected.
    virtual void Restore(Callback<void(bool)> done) = 0;
    /// A late order's rewards are saved in this frame: the store keeps it only until it has acknowledged it.
    virtual void OnGranted(const PurchaseOrder& order) = 0;
  };

  /// An order built and not yet started.
  class PurchasePrepare {
   public:
    explicit PurchasePrepare(PurchaseOrder order) : m_order(std::move(order)) {}

    PurchasePrepare& OnComplete(OrderCallback done);
    PurchasePrepare& GenerateOrder(PurchaseOrder order);
    /// Hands the order to the store layer; when it cannot buy now, says so and ends the order `Error` at once.
    void Start();

    const PurchaseOrder& Order() const { return m_order; }

   private:
    OrderCallback m_onComplete;
    PurchaseOrder m_order;
  };

  // Order builders. All but `Buy` take the source from `GlobalVars::PurchaseSource` ("Default", logged, when unset).
  static PurchasePrepare BuyItem(int shopItemId);
  static PurchasePrepare Subscription();
  /// `gift` is a `VolatileGiftManager::GiftItem`: its product is the one of its price.
  template <class GiftItem>
  static PurchasePrepare BuyVolatileGift(const GiftItem& gift) {
    return BuyByPrice(gift.id, gift.price, gift.rewards ? *gift.rewards : std::vector<CommonReward>());
  }
  static PurchasePrepare BuyBattlePass(int shopItemId);
  static PurchasePrepare BuyPiggyBank(int shopItemId);
  static PurchasePrepare BuyEndlessReward(int purchaseCode, std::vector<CommonReward> rewards,
                                          const std::string& source);
  static PurchasePrepare Buy(PurchaseOrder order) { return PurchasePrepare(std::move(order)); }

  /// Start-up, once: the totals, the store layer, the subscription, the products.
  static void Load(Action done = {});
  /// For tests: a store layer of their own, in place of the one `Load` would make.
  static void UseStore(std::unique_ptr<PurchaseInterface> store);
  static PurchaseInterface* Store() { return purchaseApi.get(); }

  static void Restore(Callback<void(bool)> done);
  static PurchaseState GetPurchaseState();

  // Called by the store layer with each outcome, in this order.
  static void OnBeforeComplete(const PurchaseOrder& order);
  /// A late order: granted by its type when the home panel next lets it.
  static void OnSupplementComplete(const PurchaseOrder& order);
  /// Counts a completed purchase and reports every outcome. The receipt goes to the business event alone.
  static void OnAnalysis(const PurchaseOrder& order, const std::string& receipt);

  static std::string GetStorePurchaseString(int purchaseCode);
  /// The crossed-out price: twice the price rounded up, less a cent. The discount takes no part.
  static std::string GetStoreBeforeDiscountString(int purchaseCode, float discountPrecent);
  /// With thousands separators.
  static std::string FormatMoney(const std::string& money);
  /// As a float is written by default: at most seven significant digits.
  static std::string PriceText(float price);
  /// Whether a coin pack pays out twice for this player.
  static bool IsDoubleItem(int shopItemId);

  /// With the receipt, once the totals include the purchase.
  static inline Event<const PurchaseOrder&, const std::string&> OnBuyAnalytics;
  static inline float TotalPurchase = 0;
  static inline int PurchaseCount = 0;
  /// Of the last purchase: when, in local time, and which product.
  static inline DateTime LastPurchaseTime;
  static inline std::string LastPurchaseItem;

 private:
  static void LoadTotals();
  static void GrantSupplement(const PurchaseOrder& order);
  static void CountPurchase(const PurchaseOrder& order);
  static void ReportPurchase(const PurchaseOrder& order, const std::string& receipt, float previous);
  static PurchasePrepare BuyByPrice(const std::string& giftId, float price, const std::vector<CommonReward>& rewards);

  static inline std::unique_ptr<PurchaseInterface> purchaseApi;
  /// Gems and boosters just before a completed order is granted.
  static inline int m_tmpMoney = 0;
  static inline int m_tmpItemCount = 0;
};

}  // namespace lh
