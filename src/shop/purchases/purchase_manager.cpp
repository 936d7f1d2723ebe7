/*
 * Turns catalogue offers and products into orders and hands them to the store layer. Each builder
 * looks up what is sold, copies its price, source and rewards into a `PurchaseOrder` and wraps
 * that in a `PurchasePrepare`; nothing is bought until `Start`. A missing offer or product still
 * gives an order, with an empty `purchaseId`, so a caller can chain without checks. Until `Load`
 * or `UseStore` has put a store layer in place, `Start` ends orders `Error`, `Restore` answers
 * false and the purchase state is `None`.
 */
#include "shop/purchases/purchase_manager.h"

#include "events/piggy_bank/piggy_bank_manager.h"
#include "framework/app/app.h"
#include "framework/game_debug.h"
#include "framework/localization/localization_manager.h"
#include "framework/ui/ui_window_manager.h"
#include "platform/core/format.h"
#include "platform/core/guid.h"
#include "platform/core/text.h"
#include "shell/data/global_vars.h"
#include "shell/windows/ui_message_box.h"
#include "shop/purchases/store_purchase.h"
#include "shop/subscription/subscribe_manager.h"

namespace lh {
namespace {

constexpr const char* kTag = "PurchaseManager";
constexpr const char* kDefaultSource = "Default";

/// Lives as long as the game; not a static object, so that it outlives whatever it is called from at exit.
SubscribeManager* s_subscription = nullptr;

/// A builder's source: unset is a caller's fault, logged, and the purchase goes on as "Default".
void CheckSource(std::string& source) {
  // `source` refers to the global itself, so "Default" stays there for later purchases and the
  // error is not logged again until something blanks it.
  if (IsBlank(source)) {
    GameDebug::LogError(kTag, "没有设置 GlobalVars.PurchaseSource ");
    source = kDefaultSource;
  }
}

// The source is copied now, so a later change of the global does not reach an order already built.
// Without a product the title and `purchaseId` stay empty and the price stays 0.
PurchaseOrder OrderOf(const PurchaseSetting::PurchaseItem* product, OrderType type) {
  CheckSource(GlobalVars::PurchaseSource);
  PurchaseOrder order;
  order.type = type;
  order.purchaseSource = GlobalVars::PurchaseSource;
  if (product) {
    order.title = ToText(product->code);
    order.purchaseId = product->purchaseId;
    order.price = product->price;
  }
  return order;
}

// Two steps: an offer names its product by `purchaseCode`, which is not its own `shopItemId`.
const PurchaseSetting::PurchaseItem* ProductOf(const PurchaseSetting::ShopItem* item) {
  return item ? PurchaseSetting::Instance().GetPurchaseItem(item->purchaseCode) : nullptr;
}

/// The offer's bonus first, then its contents.
std::vector<CommonReward> GivesOf(const PurchaseSetting::ShopItem* item) {
  if (!item) {
    return {};
  }
  std::vector<CommonReward> gives = item->present;
  gives.insert(gives.end(), item->contents.begin(), item->contents.end());
  return gives;
}

PurchaseOrder OfferOrder(const PurchaseSetting::ShopItem* item, OrderType type) {
  if (!item) {
    GameDebug::LogError(kTag, "the catalogue has no such offer");
  }
  return OrderOf(ProductOf(item), type);
}

void ShowInitFailure() {
  if (!UIWindowManager::Instance) {
    return;
  }
  UIWindowManager::Instance->Get<UIMessageBox>()
      ->SetTips(LocalizationManager::GetLocalizationStr("UI_InitPurchaseFail"))
      .SetCenterButton()
      .ShowMessage();
}

}  // namespace

// Copies of an order keep its id; only a newly constructed order gets another.
PurchaseOrder::PurchaseOrder() : orderId(Guid::New()) {}

PurchaseManager::PurchasePrepare& PurchaseManager::PurchasePrepare::OnComplete(OrderCallback done) {
  m_onComplete = std::move(done);
  return *this;
}

// Replaces the whole order, its id and rewards included; a completion already attached stays.
PurchaseManager::PurchasePrepare& PurchaseManager::PurchasePrepare::GenerateOrder(PurchaseOrder order) {
  m_order = std::move(order);
  return *this;
}

void PurchaseManager::PurchasePrepare::Start() {
  PurchaseInterface* store = purchaseApi.get();
  const PurchaseApiState state = store ? store->GetInitState() : PurchaseApiState::None;
  if (state == PurchaseApiState::InitSuccess) {
    m_order.state = OrderState::Waiting;
    // The completion goes first, because the store layer ties it to the next `Purchase` call. The
    // state is already `Waiting` in the order it receives.
    store->OnComplete(m_onComplete).Purchase(m_order);
    return;
  }
  // A failed connection is tried again for the sake of a later purchase; this one still ends
  // `Error` below. In the states `None` and `Initing` no new attempt is made.
  if (state == PurchaseApiState::InitFailue) {
    store->InitPurchase({});
  }
  ShowInitFailure();
  m_order.state = OrderState::Error;
  // Runs inside `Start`, so whatever the completion uses must be ready before `Start` is called.
  if (m_onComplete) {
    m_onComplete(m_order);
  }
}

PurchaseManager::PurchasePrepare PurchaseManager::BuyItem(int shopItemId) {
  const PurchaseSetting::ShopItem* item = PurchaseSetting::Instance().GetShopItem(shopItemId);
  // An unknown offer counts as no gift and becomes a `Shop` order without rewards.
  const bool gift = item && item->packageType == PurchaseSetting::PackageType::Gift;
  PurchaseOrder order = OfferOrder(item, gift ? OrderType::GiftPackage : OrderType::Shop);
  order.gives = GivesOf(item);
  return PurchasePrepare(std::move(order));
}

PurchaseManager::PurchasePrepare PurchaseManager::Subscription() {
  const PurchaseSetting::ShopItem* item = PurchaseSetting::Instance().GetSubscribeItem();
  PurchaseOrder order = OfferOrder(item, OrderType::Subscription);
  order.gives = GivesOf(item);
  return PurchasePrepare(std::move(order));
}

PurchaseManager::PurchasePrepare PurchaseManager::BuyByPrice(const std::string& giftId, float price,
                                                             const std::vector<CommonReward>& rewards) {
  const PurchaseSetting::PurchaseItem* product = PurchaseSetting::Instance().GetPurchaseItem(price);
  if (!product) {
    GameDebug::LogError(kTag, "no product has the price of the gift " + giftId);
  }
  PurchaseOrder order = OrderOf(product, OrderType::VolatileGift);
  // The gift's id replaces the product code as title: a late order is counted by it in
  // `GrantSupplement`.
  order.title = giftId;
  order.gives = rewards;
  return PurchasePrepare(std::move(order));
}

// `gives` stays empty: a pass is not paid out as rewards, and a late one is granted through
// `BattlePassManager`.
PurchaseManager::PurchasePrepare PurchaseManager::BuyBattlePass(int shopItemId) {
  return PurchasePrepare(OfferOrder(PurchaseSetting::Instance().GetShopItem(shopItemId), OrderType::BattlePass));
}

PurchaseManager::PurchasePrepare PurchaseManager::BuyPiggyBank(int shopItemId) {
  PurchaseOrder order = OfferOrder(PurchaseSetting::Instance().GetShopItem(shopItemId), OrderType::PiggyBank);
  CommonReward gems;
  gems.type = ResType::Money;
  // The bank's content is fixed when the order is built; gems saved after that are not part of it.
  gems.count = PiggyBankManager::instance ? PiggyBankManager::instance->CurDiamondCount() : 0;
  order.gives.push_back(gems);
  return PurchasePrepare(std::move(order));
}

PurchaseManager::PurchasePrepare PurchaseManager::BuyEndlessReward(int purchaseCode, std::vector<CommonReward> rewards,
                                                                   const std::string& source) {
  // Must come before `OrderOf`, which reads the source from the global. The new value stays there
  // afterwards.
  GlobalVars::PurchaseSource = source;
  PurchaseOrder order = OrderOf(PurchaseSetting::Instance().GetPurchaseItem(purchaseCode), OrderType::EndlessReward);
  order.title = ToText(purchaseCode);
  order.gives = std::move(rewards);
  return PurchasePrepare(std::move(order));
}

void PurchaseManager::Load(Action done) {
  // The totals come first, because `TotalPurchase` is read at the end of this method.
  LoadTotals();
  // A store layer set earlier by `UseStore` is kept.
  if (!purchaseApi) {
    purchaseApi = StorePurchase::Make();
  }
  // Made again by a second load, which only tests do.
  delete std::exchange(s_subscription, nullptr);
  s_subscription = new SubscribeManager();
  // All products must be added before `InitPurchase`, which connects with those known so far.
  for (const PurchaseSetting::PurchaseItem& product : PurchaseSetting::Instance().GetPurchaseItems()) {
    purchaseApi->AddProduct(product);
  }
  purchaseApi->InitPurchase(std::move(done));
  if (TotalPurchase > 0) {
    App::SetUserType(App::UserType::Purchased);
    App::AddHighValueUserScore("Purchase");
  }
}

void PurchaseManager::UseStore(std::unique_ptr<PurchaseInterface> store) {
  purchaseApi = std::move(store);
}

void PurchaseManager::Restore(Callback<void(bool)> done) {
  if (!purchaseApi) {
    done(false);
    return;
  }
  purchaseApi->Restore(std::move(done));
}

PurchaseManager::PurchaseState PurchaseManager::GetPurchaseState() {
  return purchaseApi ? purchaseApi->GetPurchaseState() : PurchaseState::None;
}

}  // namespace lh
