/*
 * Grants late orders. `OnSupplementComplete` queues an action that checks the order, lets
 * `GrantSupplement` pay it out by type and only then reports it to the store layer through
 * `OnGranted`. That order matters: the store layer keeps the order until then, so one whose action
 * has not run yet is not lost.
 */
#include "events/battle_pass/battle_pass_manager.h"
#include "events/endless_rewards/endless_rewards_manager.h"
#include "events/piggy_bank/piggy_bank_manager.h"
#include "events/rewards/game_reward_manager.h"
#include "framework/game_debug.h"
#include "shell/boot/lumenhalle_app.h"
#include "shop/purchases/purchase_manager.h"
#include "shop/subscription/subscribe_manager.h"
#include "shop/volatile_gift/volatile_gift_manager.h"

// Purchases that the store finished when nobody waited for them: granted by their type, once the home panel lets a
// deferred action run. Counted already when the store reported them.

namespace lh {
namespace {

void AcceptAll(const PurchaseOrder& order, const std::string& source) {
  for (const CommonReward& give : order.gives) {
    give.Accept(source);
  }
}

// The rewards are accepted before this, so without a manager only their display is skipped.
void ShowRewards() {
  if (GameRewardManager::Instance) {
    GameRewardManager::Instance->Show(WindowMode::Pop);
  }
}

void GrantRewards(const PurchaseOrder& order, const std::string& source) {
  AcceptAll(order, source);
  ShowRewards();
}

void GrantBattlePass() {
  if (BattlePassManager::instance) {
    BattlePassManager::instance->InitData();
    BattlePassManager::instance->CurrentData().GetVip();
  }
}

}  // namespace

// Expects `purchaseApi` to be set, which the caller checks. There is no default case, so a new
// `OrderType` needs its own case here to be granted.
void PurchaseManager::GrantSupplement(const PurchaseOrder& order) {
  switch (order.type) {
    case OrderType::Shop:
    case OrderType::ShopPackage:
    case OrderType::GiftPackage:
      GrantRewards(order, order.purchaseSource);
      break;
    case OrderType::Subscription:
      purchaseApi->OnSubscriptionSuccess(order.purchaseId);
      // Subscription rewards are booked under this fixed source, not under the order's own.
      GrantRewards(order, "Subscribe_VIP");
      if (SubscribeManager::Instance) {
        SubscribeManager::Instance->LogEventSubscribeBuy();
      }
      break;
    case OrderType::VolatileGift:
      GrantRewards(order, order.purchaseSource);
      // `title` holds the gift's id here, put there by `BuyByPrice`.
      VolatileGiftManager::CountGiftPurchase(order.title, order.purchaseSource);
      break;
    case OrderType::BattlePass:
      GrantBattlePass();
      break;
    case OrderType::PiggyBank:
      if (PiggyBankManager::instance) {
        PiggyBankManager::instance->OnBuySuccess();
      }
      // Pays the gem count stored in the order when it was built, not what the bank holds now.
      GrantRewards(order, order.purchaseSource);
      break;
    case OrderType::EndlessReward:
      if (EndlessRewardsManager::Instance) {
        EndlessRewardsManager::Instance->Supplement(order);
      }
      GrantRewards(order, order.purchaseSource);
      break;
  }
}

void PurchaseManager::OnSupplementComplete(const PurchaseOrder& order) {
  // The action holds its own copy of the order, since it runs later, when the caller's may be
  // gone.
  LumenhalleApp::RealInstance->AddUnExpectFlow(Action([order] {
    GameDebug::Log("PurchaseManager", "OnSupplementComplete");
    // Checked when the action runs, as the store layer can be replaced in the meantime. Returning
    // here also skips `OnGranted`.
    if (order.state != OrderState::Complete || !purchaseApi) {
      return;
    }
    GrantSupplement(order);
    // In the frame that saved what it gave.
    purchaseApi->OnGranted(order);
  }));
}

}  // namespace lh
