/*
 * Decides which offers the shop lists, which packages open the first page, and what percentages
 * and widths go with them. ChooseOffers splits the catalogue into packages and coins; its packages
 * then go to FirstPage, which drops those that IsHidden rejects. The functions keep no state of
 * their own. The lists hold pointers into the catalogue, so it must outlive them and its offer
 * lists must not change meanwhile.
 */
#include "shop/shop_window/shop_pages.h"

#include <cmath>

#include "platform/core/format.h"

namespace lh::ShopPages {
namespace {

using PackageType = PurchaseSetting::PackageType;
using PurchaseItemType = PurchaseSetting::PurchaseItemType;

constexpr size_t kFirstPagePackages = 3;
constexpr int kPercentStep = 5;
constexpr float kPercent = 100;
constexpr float kPercentPerTenth = 10;
constexpr float kRowOverlap = 50;

/// The shop looks a row's product up by the offer's id, not by its purchase code.
const PurchaseSetting::PurchaseItem* RowProduct(const PurchaseSetting& catalogue, const ShopItem& offer) {
  return catalogue.GetPurchaseItem(offer.shopItemId);
}

}  // namespace

Offers ChooseOffers(const PurchaseSetting& catalogue, bool testGroup, bool subscriptionOnSale) {
  Offers offers;
  for (const ShopItem& offer : testGroup ? catalogue.ShopItemsTest : catalogue.ShopItems) {
    if (offer.packageType == PackageType::Gift || offer.order == 0) {
      continue;
    }
    const PurchaseSetting::PurchaseItem* product = RowProduct(catalogue, offer);
    if (!product) {
      continue;
    }
    if (product->type == PurchaseItemType::Subscription) {
      // The subscription's own offer is listed in place of this row. When it is not on sale, or
      // the catalogue has none, the row is left out.
      const ShopItem* subscription = subscriptionOnSale ? catalogue.GetSubscribeItem() : nullptr;
      if (subscription) {
        offers.packs.push_back(subscription);
      }
    } else if (offer.packageType == PackageType::Shop) {
      offers.packs.push_back(&offer);
    } else if (offer.packageType == PackageType::None) {
      offers.coins.push_back(&offer);
    }
  }
  return offers;
}

bool IsSubscriptionRow(const PurchaseSetting& catalogue, const ShopItem& offer) {
  const PurchaseSetting::PurchaseItem* product = RowProduct(catalogue, offer);
  return product && product->type == PurchaseItemType::Subscription;
}

bool IsHidden(const PurchaseSetting& catalogue, const ShopItem& offer, bool subscribed) {
  return offer.LimitCheck() || (subscribed && IsSubscriptionRow(catalogue, offer));
}

std::vector<const ShopItem*> FirstPage(const PurchaseSetting& catalogue, const std::vector<const ShopItem*>& packs,
                                       bool subscribed) {
  std::vector<const ShopItem*> page;
  for (const ShopItem* offer : packs) {
    if (page.size() == kFirstPagePackages) {
      break;
    }
    // Counts the packages already placed, so skipped ones do not move the limit. A bought package
    // with code 2 stays out of place 1, where codes below 3 give way, but may take place 0, where
    // the limit is 2.
    const int place = static_cast<int>(page.size());
    const bool boughtCheap = offer->purchaseCode < place + 2 && offer->GetBuyCount() > 0;
    if (!IsHidden(catalogue, *offer, subscribed) && !boughtCheap) {
      page.push_back(offer);
    }
  }
  return page;
}

std::array<int, 3> NormalCoinIds(float totalPurchase) {
  // The bounds belong to the higher step: 4.98 gives 7, 8, 9, while 4.99 gives 8, 9, 10.
  const int base = totalPurchase < 4.99f ? 7 : totalPurchase < 9.99f ? 8 : 9;
  return {base, base + 1, base + 2};
}

int DoubleDiscountPercent(int amount, float price) {
  const int wholePrice = static_cast<int>(price + 0.5f);
  const int centsOfDouble = (2 * amount) / 100;
  // Amounts below 50 come to zero in the whole division above, and the price is divided by this
  // value next.
  if (centsOfDouble == 0) {
    return 0;
  }
  // For 600 coins at 4.99 the price rounds to 5 and the double is worth 12, which gives 58
  // percent; the step below raises it to 60.
  const int percent = static_cast<int>((1 - static_cast<float>(wholePrice) / centsOfDouble + 0.005f) * 100);
  const int rest = percent % kPercentStep;
  return rest == 0 ? percent : percent + kPercentStep - rest;
}

float DiscountPercent(float discount) {
  return discount * kPercent;
}

std::string DiscountTag(std::string_view pattern, float percentOff, GameLanguage language) {
  const bool countsWhatIsPaid =
      language == GameLanguage::ChineseSimplified || language == GameLanguage::ChineseTraditional;
  // 25 percent off leaves 7.5 tenths, so the value stays a float.
  const float tenthsLeftToPay = (kPercent - percentOff) / kPercentPerTenth;
  return Format(pattern, countsWhatIsPaid ? tenthsLeftToPay : percentOff);
}

float ExtraBoardWidth(float groupWidth, int coinOffers, float packWidth, int shownPacks) {
  // An odd last pile takes a group of its own: 5 offers make 1 + 2 = 3 groups.
  const int groups = coinOffers % 2 + coinOffers / 2;
  return groupWidth * static_cast<float>(groups) + (packWidth - kRowOverlap) * static_cast<float>(shownPacks);
}

}  // namespace lh::ShopPages
