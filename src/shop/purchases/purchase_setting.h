#pragma once

#include <string>
#include <vector>

#include "events/rewards/common_reward.h"
#include "platform/core/enum_names.h"
#include "platform/core/json_record.h"

namespace lh {

/// What is sold for real money: each store's products, and the shop's offers that are paid through them.
struct PurchaseSetting {
  LH_NESTED_ENUM(PurchaseItemType, Consumable, NonConsumable, Subscription);
  LH_NESTED_ENUM(PackageType, None, Shop, Gift);

  struct PurchaseItem {
    int code = 0;
    std::string purchaseId;
    std::string name;
    std::string priceStr;
    float price = 0;
    PurchaseItemType type = PurchaseItemType::Consumable;

    LH_JSON_FIELDS(code, purchaseId, name, priceStr, price, type);
  };

  struct ShopItem {
    std::string editorName;
    int shopItemId = 0;
    int purchaseCode = 0;  ///< The `code` of its product.
    std::string headImgResName;
    int buyCount = 0;
    int order = 0;
    bool showTip = false;
    bool displayDefault = false;
    float discount = 0;
    PackageType packageType = PackageType::None;
    std::vector<CommonReward> present;
    std::vector<CommonReward> contents;

    // TODO(shop): the offer's product, price, name and purchase counter.
    std::string GetPriceString() const { return {}; }
    std::string GetItemName() const { return {}; }
    float GetPrice() const { return 0; }
    int GetBuyCount() const { return 0; }
    bool LimitCheck() const { return false; }

    LH_JSON_FIELDS(editorName, shopItemId, purchaseCode, headImgResName, buyCount, order, showTip, displayDefault,
                   discount, packageType, present, contents);
  };

  // TODO(shop): the catalogue of the loaded settings and its lookups.
  static const PurchaseSetting& Instance() {
    static const PurchaseSetting empty;
    return empty;
  }
  const ShopItem* GetShopItem(int /*shopItemId*/) const { return nullptr; }
  const ShopItem* GetSubscribeItem() const { return nullptr; }
  const PurchaseItem* GetPurchaseItem(int /*purchaseCode*/) const { return nullptr; }

  std::vector<PurchaseItem> GooglePlay;
  std::vector<PurchaseItem> AppleStore;
  std::vector<ShopItem> ShopItems;
  std::vector<ShopItem> ShopItemsTest;

  LH_JSON_FIELDS(GooglePlay, AppleStore, ShopItems, ShopItemsTest);
};

}  // namespace lh
