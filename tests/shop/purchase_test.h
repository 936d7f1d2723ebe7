#pragma once

#include <memory>
#include <string>

#include "events/rewards/game_reward_manager.h"
#include "platform/core/wall_clock.h"
#include "platform/net/http.h"
#include "platform/scene/loop.h"
#include "platform/services/billing.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/data/db.h"
#include "shell/data/global_vars.h"
#include "shell/data/local_user.h"
#include "shell/player_data_test.h"
#include "shop/purchases/purchase_manager.h"
#include "shop/purchases/purchase_setting.h"
#include "shop/purchases/store_purchase.h"
#include "shop/subscription/subscribe_manager.h"

namespace lh {

/// Orders through the real store layer and the billing stand-in, over a catalogue of two gem packs and the
/// subscription. `Restart` starts both again on the same saved data, as a new run of the game would.
class PurchaseTest : public PlayerDataTest {
 protected:
  static constexpr int kSmallPack = 8;  ///< 4.99, 550 gems.
  static constexpr int kLargePack = 9;  ///< 9.99, 1200 gems.

  PurchaseTest() {
    m_settings->Record(purchaseSetting).GooglePlay = {Product(kSmallPack, 4.99f), Product(kLargePack, 9.99f)};
    m_settings->Record(purchaseSetting).ShopItems = {Offer(kSmallPack, 550), Offer(kLargePack, 1200)};
    LocalUser::Current().LoadUserDatas();
    Http::SetReachability(Reachability::LocalNetwork);
    Restart();
  }

  ~PurchaseTest() override { PurchaseManager::UseStore(nullptr); }

  /// The store and the billing service as a new run makes them; the totals are read again.
  void Restart() {
    PurchaseManager::UseStore(nullptr);
    Services::Clear();
    m_app = std::make_unique<LumenhalleApp>();
    LumenhalleApp::RealInstance = m_app.get();
    PurchaseManager::UseStore(StorePurchase::Make());
    PurchaseManager::Load();
    RunFrames(2);
  }

  /// Orders an offer; the order as its completion saw it lands in `m_seen`.
  void Order(int shopItemId) {
    GlobalVars::PurchaseSource = "Shop";
    m_seen.reset();
    PurchaseManager::BuyItem(shopItemId)
        .OnComplete([this](const PurchaseOrder& order) {
          m_seen = order;
          if (order.state != OrderState::Complete) {
            return;
          }
          for (const CommonReward& give : order.gives) {
            give.Accept("Shop_Code");
          }
        })
        .Start();
    RunFrames(1);
  }

  /// Puts the subscription in the catalogue, restarts, and buys it; the product, for the billing stand-in.
  PurchaseSetting::PurchaseItem BuySubscription() {
    PurchaseSetting::PurchaseItem product = Product(SubscribeManager::SubscribePayIndex, 7.99f);
    product.type = PurchaseSetting::PurchaseItemType::Subscription;
    m_settings->Record(purchaseSetting).GooglePlay.push_back(product);
    m_settings->Record(purchaseSetting).ShopItems.push_back(Offer(PurchaseSetting::kSubscribeItemId, 200));
    Restart();
    Answer(BillingAnswer::Buy);
    GlobalVars::PurchaseSource = "Subscription";
    PurchaseManager::Subscription().OnComplete([](const PurchaseOrder&) {}).Start();
    RunFrames(2);
    return product;
  }

  /// Ahead of the purchase, so that the stand-in shows no card.
  static void Answer(BillingAnswer answer) { Billing::Get().Answer(answer); }

  /// What the home panel does when it next lets a deferred action run. With no state about, the reward window that a
  /// grant asks for has nowhere to show, and says so.
  void ReleaseHomePanel() {
    m_app->ExecUpExceptFlow();
    RunFrames(2);
    for (const std::string& error : TakeErrors()) {
      if (error.find("Empty reward! CurrentPop Empty") == std::string::npos) {
        ADD_FAILURE() << error;
      }
    }
  }

  static int Gems() { return LocalUser::Current().Money; }
  static size_t KeptOrders() { return StorePurchase::ReadKept().size(); }

  static PurchaseSetting::PurchaseItem Product(int code, float price) {
    return {.code = code, .purchaseId = "product" + std::to_string(code), .priceStr = "US$4.99", .price = price};
  }

  static PurchaseSetting::ShopItem Offer(int id, int gems) {
    return {.shopItemId = id, .purchaseCode = id, .order = id, .contents = {{.type = ResType::Money, .count = gems}}};
  }

  std::unique_ptr<LumenhalleApp> m_app;
  GameRewardManager m_rewards;
  std::optional<PurchaseOrder> m_seen;
};

}  // namespace lh
