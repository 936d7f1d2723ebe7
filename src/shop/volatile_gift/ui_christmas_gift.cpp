/*
 * Chooses the gift pair by total purchases: exactly 4.99 still gives index 0.
 */
#include "shop/volatile_gift/ui_christmas_gift.h"

#include "shop/purchases/purchase_manager.h"

namespace lh {

size_t UIChristmasGift::FirstGiftIndex() const {
  return PurchaseManager::TotalPurchase > kDearerGiftsAbove ? 1 : 0;
}

}  // namespace lh
