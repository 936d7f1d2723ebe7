#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "framework/localization/localization_manager.h"
#include "shop/purchases/purchase_setting.h"

namespace lh {

/// The shop's rules about which offers go where, apart from the window so that they can be read and tried alone.
namespace ShopPages {

using ShopItem = PurchaseSetting::ShopItem;

/// What the shop lists, in catalogue order: packages, and piles of coins.
struct Offers {
  std::vector<const ShopItem*> packs;
  std::vector<const ShopItem*> coins;
};

/// The offers of the player's list. Gifts and offers without a counter stay out, and so do offers whose id names no
/// product. The subscription's offer stands in for its row while it is on sale.
Offers ChooseOffers(const PurchaseSetting& catalogue, bool testGroup, bool subscriptionOnSale);

/// Whether the product that carries the offer's id is the subscription.
bool IsSubscriptionRow(const PurchaseSetting& catalogue, const ShopItem& offer);

/// Left out of both views: sold out, or the subscription's row for a subscriber.
bool IsHidden(const PurchaseSetting& catalogue, const ShopItem& offer, bool subscribed);

/// The first page's packages, left to right: up to three of those not hidden, where a package whose purchase code is
/// below its place + 2 and that was bought before also gives way to a later one.
std::vector<const ShopItem*> FirstPage(const PurchaseSetting& catalogue, const std::vector<const ShopItem*>& packs,
                                       bool subscribed);

/// The three piles of coins of the first page, by what the player has spent.
std::array<int, 3> NormalCoinIds(float totalPurchase);

/// The percentage on a pile that pays twice, raised to a multiple of 5.
int DoubleDiscountPercent(int amount, float price);

/// The percentage on the tag of a pile whose offer has a discount (a share of its price).
float DiscountPercent(float discount);

/// A discount tag in the language's words, from its pattern: {0} is the percentage taken off, or in Chinese the tenths
/// of the price that are left to pay, as Chinese writes a discount (ten percent off is 9).
std::string DiscountTag(std::string_view pattern, float percentOff, GameLanguage language);

/// The width of the full list: coin groups of two, and packages that overlap their neighbours a little.
float ExtraBoardWidth(float groupWidth, int coinOffers, float packWidth, int shownPacks);

}  // namespace ShopPages

}  // namespace lh
