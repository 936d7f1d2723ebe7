#pragma once

#include <string>
#include <vector>

#include "events/rewards/common_reward.h"
#include "platform/core/enum_names.h"
#include "platform/core/json_record.h"
#include "shell/settings/settings_field.h"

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

  /// A counter of purchases: this followed by an offer's `order`.
  static constexpr const char* kBuyCountKey = "BuyCount";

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

    /// Of its product; empty text or 0 when the catalogue lacks it.
    std::string GetPriceString() const;
    std::string GetItemName() const;
    float GetPrice() const;
    /// The offer's stored purchase counter, shared by the offers of its `order`.
    int GetBuyCount() const;
    /// Sold out: bought `buyCount` times, when that is not 0.
    bool LimitCheck() const;

    LH_JSON_FIELDS(editorName, shopItemId, purchaseCode, headImgResName, buyCount, order, showTip, displayDefault,
                   discount, packageType, present, contents);
  };

  /// The loaded settings' catalogue. Throws before the settings are loaded.
  static const PurchaseSetting& Instance();

  // Offers of the shop test group's list for its players; the first of an id wins. Null when there is none.
  const ShopItem* GetShopItem(int shopItemId) const;
  /// The subscription's offer, by the subscription reward test group.
  const ShopItem* GetSubscribeItem() const;

  // Products, of the one list that every player has.
  const std::vector<PurchaseItem>& GetPurchaseItems() const { return GooglePlay; }
  const PurchaseItem* GetPurchaseItem(int purchaseCode) const;
  const PurchaseItem* GetPurchaseItem(const std::string& purchaseId) const;
  /// The product of exactly this price, as gift packages find theirs.
  const PurchaseItem* GetPurchaseItem(float price) const;
  bool HasPurchaseId(const std::string& purchaseId) const { return GetPurchaseItem(purchaseId) != nullptr; }

  static constexpr int kSubscribeItemId = 13;

  std::vector<PurchaseItem> GooglePlay;
  std::vector<PurchaseItem> AppleStore;
  std::vector<ShopItem> ShopItems;
  std::vector<ShopItem> ShopItemsTest;

  LH_JSON_FIELDS(GooglePlay, AppleStore, ShopItems, ShopItemsTest);
};

/// Read from the settings' member "purchaseSetting".
inline constexpr SettingsField<PurchaseSetting> purchaseSetting{"purchaseSetting"};

}  // namespace lh
