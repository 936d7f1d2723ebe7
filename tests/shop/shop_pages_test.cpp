/*
 * Fills a small catalogue and checks how ShopPages chooses, hides and labels its offers.
 * ChooseOffers splits the catalogue into packs and coins; the packs then go to FirstPage and
 * IsHidden, whose answers also depend on the subscription and on the purchase counts stored in DB.
 * The later tests need neither the catalogue nor stored counts: they pass numbers in and compare
 * the ids, percentages, tags and widths that come back.
 */
#include "shop/shop_window/shop_pages.h"

#include <string>
#include <string_view>
#include <vector>

#include "shell/data/db.h"
#include "shell/player_data_test.h"
#include "shop/purchases/purchase_setting.h"

namespace lh {
namespace {

using ShopItem = PurchaseSetting::ShopItem;
using PackageType = PurchaseSetting::PackageType;

// One number serves as item id, product code and order. A buyCount of 0 sets no limit: package 4
// stays on offer after it was bought, while package 1 with a buyCount of 1 is then sold out.
ShopItem Offer(int id, PackageType type, int buyCount = 0) {
  ShopItem offer;
  offer.shopItemId = id;
  offer.purchaseCode = id;
  offer.order = id;
  offer.packageType = type;
  offer.buyCount = buyCount;
  return offer;
}

// Keeps the order of the offers, so the comparisons check the sequence as well as the selection.
std::vector<int> IdsOf(const std::vector<const ShopItem*>& offers) {
  std::vector<int> ids;
  for (const ShopItem* offer : offers) {
    ids.push_back(offer->shopItemId);
  }
  return ids;
}

/// Packages 1 to 4 (the first sells once), piles 7 to 9 and the club's 13, beside offers that the shop leaves out: a
/// gift, one without a counter, and one whose id names no product.
class ShopPagesTest : public PlayerDataTest {
 protected:
  ShopPagesTest() {
    PurchaseSetting& catalogue = m_settings->Record(purchaseSetting);
    // Code 5 is absent, which is why Offer(5) below names no product. Codes 14 and 15 do have
    // products, so those two offers drop out for their type and for their order of 0.
    for (int code : {1, 2, 3, 4, 7, 8, 9, 14, 15}) {
      catalogue.GooglePlay.push_back({.code = code, .purchaseId = "product" + std::to_string(code)});
    }
    catalogue.GooglePlay.push_back(
        {.code = 13, .purchaseId = "club", .type = PurchaseSetting::PurchaseItemType::Subscription});
    ShopItem noCounter = Offer(15, PackageType::Shop);
    noCounter.order = 0;
    // Packages and piles are mixed here. Once they are split, both kinds are expected in the
    // sequence of this list, so 13 comes before 1 although its order is larger.
    catalogue.ShopItems = {Offer(13, PackageType::Shop), Offer(1, PackageType::Shop, 1), Offer(7, PackageType::None),
                           Offer(2, PackageType::Shop),  Offer(14, PackageType::Gift),   noCounter,
                           Offer(5, PackageType::Shop),  Offer(3, PackageType::Shop),    Offer(8, PackageType::None),
                           Offer(4, PackageType::Shop),  Offer(9, PackageType::None)};
    // The test group has a list of its own, so it sees only package 2 and pile 8 and no club, even
    // while that is on sale.
    catalogue.ShopItemsTest = {Offer(2, PackageType::Shop), Offer(8, PackageType::None)};
  }

  // Reads the record that the constructor filled through m_settings.
  static const PurchaseSetting& Catalogue() { return PurchaseSetting::Instance(); }
};

TEST_F(ShopPagesTest, TheShopListsPackagesAndPilesOfItsGroupAndTheClubOnlyWhileOnSale) {
  const struct {
    bool testGroup;
    bool onSale;
    std::vector<int> packs;
    std::vector<int> coins;
  } cases[] = {
      {false, true, {13, 1, 2, 3, 4}, {7, 8, 9}},
      {false, false, {1, 2, 3, 4}, {7, 8, 9}},
      {true, true, {2}, {8}},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(testing::Message() << entry.testGroup << " " << entry.onSale);
    const ShopPages::Offers offers = ShopPages::ChooseOffers(Catalogue(), entry.testGroup, entry.onSale);
    EXPECT_EQ(IdsOf(offers.packs), entry.packs);
    EXPECT_EQ(IdsOf(offers.coins), entry.coins);
  }
}

TEST_F(ShopPagesTest, TheFirstPageShowsThreePackagesPastTheSoldOutAndTheCheapOnesBoughtBefore) {
  // The page has three places, and the club takes the first unless the player subscribes. A
  // package bought before is passed over once the place reaches its code: with 2 bought, 1 takes
  // the first place, 2 gives way at the second, and 3 and 4 move up. Package 4 stays, since place
  // 3 is below 4. Giving way is not hiding: the hidden column holds only the subscriber's club and
  // the sold out package.
  const struct {
    const char* what;
    std::vector<std::pair<int, int>> bought;  // offer, times
    bool subscribed;
    std::vector<int> firstPage;
    std::vector<int> hidden;
  } cases[] = {
      {"nothing bought: the fourth is only in the list", {}, false, {13, 1, 2}, {}},
      {"a subscriber's club row goes", {}, true, {1, 2, 3}, {13}},
      {"the package that sells once is sold out", {{1, 1}}, true, {2, 3, 4}, {13, 1}},
      {"package 2 bought before gives way at the second place", {{2, 1}}, true, {1, 3, 4}, {13}},
      {"package 3 bought before gives way at the third place too", {{3, 2}}, true, {1, 2, 4}, {13}},
      {"package 4 bought before keeps the third place, below its code", {{1, 1}, {4, 1}}, true, {2, 3, 4}, {13, 1}},
  };
  // Chosen once, before the loop writes a count, so differences between the cases come from
  // FirstPage and IsHidden alone.
  const ShopPages::Offers offers = ShopPages::ChooseOffers(Catalogue(), false, true);
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.what);
    // The counts are stored and would carry over into the next case, so the four keys are cleared
    // first.
    for (int id : {1, 2, 3, 4}) {
      DB::DeleteKey("BuyCount" + std::to_string(id));
    }
    for (const auto& [id, times] : entry.bought) {
      DB::SetInt("BuyCount" + std::to_string(id), times);
    }
    EXPECT_EQ(IdsOf(ShopPages::FirstPage(Catalogue(), offers.packs, entry.subscribed)), entry.firstPage);
    std::vector<int> hidden;
    for (const ShopItem* offer : offers.packs) {
      if (ShopPages::IsHidden(Catalogue(), *offer, entry.subscribed)) {
        hidden.push_back(offer->shopItemId);
      }
    }
    EXPECT_EQ(hidden, entry.hidden);
  }
}

TEST_F(ShopPagesTest, ThePilesOfTheFirstPageFollowWhatThePlayerHasSpent) {
  // The three ids move up by one at 4.99 and again at 9.99, and the limits themselves already
  // count as reached. The function deals in ids only: 10 and 11 are expected although this
  // catalogue has no such offers.
  const struct {
    float total;
    std::array<int, 3> ids;
  } cases[] = {{0, {7, 8, 9}},      {4.98f, {7, 8, 9}},   {4.99f, {8, 9, 10}}, {5, {8, 9, 10}},
               {9.98f, {8, 9, 10}}, {9.99f, {9, 10, 11}}, {250, {9, 10, 11}}};
  for (const auto& entry : cases) {
    EXPECT_EQ(ShopPages::NormalCoinIds(entry.total), entry.ids) << entry.total;
  }
}

TEST_F(ShopPagesTest, APileThatPaysTwiceShowsItsSavingRaisedToAMultipleOfFive) {
  const struct {
    int amount;
    float price;
    int percent;
  } cases[] = {{550, 4.99f, 55},
               {100, 0.99f, 50},
               {1200, 9.99f, 60},
               {2500, 19.99f, 60},
               // Too few gems for a cent of the double: no saving rather than a division by zero.
               {40, 0.99f, 0}};
  for (const auto& entry : cases) {
    EXPECT_EQ(ShopPages::DoubleDiscountPercent(entry.amount, entry.price), entry.percent) << entry.amount;
  }
}

TEST_F(ShopPagesTest, ADiscountTagSaysWhatIsTakenOffOrInChineseWhatIsLeftToPay) {
  // In Chinese the tag gives the tenths left to pay: 15 percent off leaves 85, shown as 8.5, and
  // 60 percent off leaves 4. The pattern's "0.#" prints a decimal only where there is one. The
  // other languages print the percentage taken off.
  const struct {
    std::string_view pattern;
    float percentOff;
    GameLanguage language;
    std::string tag;
  } cases[] = {{"{0}% OFF", ShopPages::DiscountPercent(0.1f), GameLanguage::English, "10% OFF"},
               {"-{0}%", ShopPages::DiscountPercent(0.3f), GameLanguage::Russian, "-30%"},
               {"-{0}%", ShopPages::DiscountPercent(0.25f), GameLanguage::Spanish, "-25%"},
               // Ten percent off is 9, never 10, which would be the full price.
               {"{0:0.#}折", ShopPages::DiscountPercent(0.1f), GameLanguage::ChineseSimplified, "9折"},
               {"{0:0.#}折", ShopPages::DiscountPercent(0.3f), GameLanguage::ChineseTraditional, "7折"},
               {"{0:0.#}折", 15, GameLanguage::ChineseSimplified, "8.5折"},
               {"{0:0.#}折", static_cast<float>(ShopPages::DoubleDiscountPercent(1200, 9.99f)),
                GameLanguage::ChineseSimplified, "4折"}};
  for (const auto& entry : cases) {
    EXPECT_EQ(ShopPages::DiscountTag(entry.pattern, entry.percentOff, entry.language), entry.tag) << entry.pattern;
  }
}

// Piles stand two to a group, rounded up, so 5 need 3 groups and 4 need 2. The first width is 3 *
// 420 = 1260 plus 4 * (389.3 - 50) = 1357.2, together 2617.2; without packages only the 840 of the
// groups remain.
TEST_F(ShopPagesTest, TheListIsAsWideAsItsCoinGroupsAndItsShownPackages) {
  // Five piles make three groups; the packages overlap by 50.
  EXPECT_FLOAT_EQ(ShopPages::ExtraBoardWidth(420, 5, 389.3f, 4), 420 * 3 + 339.3f * 4);
  EXPECT_FLOAT_EQ(ShopPages::ExtraBoardWidth(420, 4, 389.3f, 0), 420 * 2);
}

}  // namespace
}  // namespace lh
