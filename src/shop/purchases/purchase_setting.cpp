/*
 * Finds offers and products in the loaded catalogue by scanning its lists from the front. The
 * results point into those lists and are null when nothing matches, so they must not outlive the
 * settings they came from. An offer holds only its product's code, and its price and name getters
 * look the product up again on each call.
 */
#include "shop/purchases/purchase_setting.h"

#include <algorithm>

#include "framework/localization/localization_manager.h"
#include "platform/core/format.h"
#include "shell/data/db.h"
#include "shell/data/global_vars.h"
#include "shell/settings/lumenhall_setting_data.h"

namespace lh {
namespace {

// `items` must outlive the result, so never pass a temporary list.
template <class Item, class Matches>
const Item* FindFirst(const std::vector<Item>& items, Matches matches) {
  const auto found = std::ranges::find_if(items, matches);
  return found == items.end() ? nullptr : &*found;
}

const PurchaseSetting::ShopItem* FindShopItem(const std::vector<PurchaseSetting::ShopItem>& items, int shopItemId) {
  return FindFirst(items,
                   [shopItemId](const PurchaseSetting::ShopItem& item) { return item.shopItemId == shopItemId; });
}

}  // namespace

const PurchaseSetting& PurchaseSetting::Instance() {
  return LumenhallSettingData::Current().Record(purchaseSetting);
}

// An id missing from the player's own list is not looked for in the other one.
const PurchaseSetting::ShopItem* PurchaseSetting::GetShopItem(int shopItemId) const {
  return FindShopItem(GlobalVars::IsShopBUser() ? ShopItemsTest : ShopItems, shopItemId);
}

// This test group is separate from the shop's, so one player can get the subscription from one
// list and the other offers from the other.
const PurchaseSetting::ShopItem* PurchaseSetting::GetSubscribeItem() const {
  return FindShopItem(GlobalVars::SubscribeRewardBUser() ? ShopItemsTest : ShopItems, kSubscribeItemId);
}

// The argument's type picks the overload: an int is a code, a float is a price.
const PurchaseSetting::PurchaseItem* PurchaseSetting::GetPurchaseItem(int purchaseCode) const {
  return FindFirst(GooglePlay, [purchaseCode](const PurchaseItem& item) { return item.code == purchaseCode; });
}

const PurchaseSetting::PurchaseItem* PurchaseSetting::GetPurchaseItem(const std::string& purchaseId) const {
  return FindFirst(GooglePlay, [&purchaseId](const PurchaseItem& item) { return item.purchaseId == purchaseId; });
}

const PurchaseSetting::PurchaseItem* PurchaseSetting::GetPurchaseItem(float price) const {
  // Exact on purpose: a gift names its product by the very price the catalogue holds.
  return FindFirst(GooglePlay, [price](const PurchaseItem& item) { return item.price == price; });
}

// The catalogue's own text; `PurchaseManager::GetStorePurchaseString` prefers the store's local
// price.
std::string PurchaseSetting::ShopItem::GetPriceString() const {
  const PurchaseItem* product = Instance().GetPurchaseItem(purchaseCode);
  return product ? product->priceStr : std::string();
}

// The product's `name` is a localization key, not a text to show.
std::string PurchaseSetting::ShopItem::GetItemName() const {
  const PurchaseItem* product = Instance().GetPurchaseItem(purchaseCode);
  return product ? LocalizationManager::GetLocalizationStr(product->name) : std::string();
}

float PurchaseSetting::ShopItem::GetPrice() const {
  const PurchaseItem* product = Instance().GetPurchaseItem(purchaseCode);
  return product ? product->price : 0;
}

// An offer with `order` 3 is counted under "BuyCount3".
int PurchaseSetting::ShopItem::GetBuyCount() const {
  return DB::GetInt(kBuyCountKey + ToText(order));
}

// With a `buyCount` of 2, stored counts 0 and 1 still sell and 2 is sold out.
bool PurchaseSetting::ShopItem::LimitCheck() const {
  return buyCount != 0 && GetBuyCount() >= buyCount;
}

}  // namespace lh
