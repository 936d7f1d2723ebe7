#include "shop/subscription/subscribe_manager.h"

#include "shell/data/heart_manager.h"
#include "shop/purchases/purchase_manager.h"

namespace lh {

SubscribeManager::SubscribeManager() {
  Instance = this;
  const PurchaseSetting::PurchaseItem* product = PurchaseSetting::Instance().GetPurchaseItem(SubscribePayIndex);
  const PurchaseManager::PurchaseInterface* store = PurchaseManager::Store();
  SetIsSubscribed(product && store && store->IsSubscribe(product->purchaseId));
}

void SubscribeManager::SetIsSubscribed(bool value) {
  isSubscribed = value;
  HeartManager::RefreshHeartBySubscribe(value);
}

}  // namespace lh
