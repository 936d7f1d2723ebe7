#include "shop/subscription/subscribe_manager.h"

#include "shell/data/heart_manager.h"
#include "shop/purchases/purchase_manager.h"

namespace lh {

SubscribeManager::SubscribeManager() {
  Instance = this;
  // Without a store, as before the purchases have loaded, nobody is subscribed.
  const PurchaseManager::PurchaseInterface* store = PurchaseManager::Store();
  if (!store) {
    return;
  }
  const PurchaseSetting::PurchaseItem* product = PurchaseSetting::Instance().GetPurchaseItem(SubscribePayIndex);
  SetIsSubscribed(product && store->IsSubscribe(product->purchaseId));
}

void SubscribeManager::SetIsSubscribed(bool value) {
  isSubscribed = value;
  HeartManager::RefreshHeartBySubscribe(value);
}

}  // namespace lh
