/*
 * Runs purchases through PurchaseManager and checks the running totals, the lines sent to
 * analytics and the texts made from a price. Buy takes the whole path of a billing answer and an
 * order, while orders from Settled go straight to OnAnalysis, so that a test can choose the state
 * and the receipt itself. The totals are static members of PurchaseManager, and taking a channel's
 * reports empties it, so the order of purchases, restarts and takes matters within a test.
 */
#include <string>
#include <vector>

#include "framework/app/app.h"
#include "shop/purchase_test.h"
#include "shop/purchases/purchase_setting.h"

namespace lh {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

class PurchaseTotalsTest : public PurchaseTest {
 protected:
  // The answer is set before the order that needs it, and two frames then pass, so a caller can
  // check totals and reports as soon as this returns.
  void Buy(int shopItemId) {
    Answer(BillingAnswer::Buy);
    Order(shopItemId);
    RunFrames(2);
  }

  static PurchaseOrder Settled(OrderState state) {
    PurchaseOrder order;
    order.state = state;
    order.price = 4.99f;
    order.purchaseSource = "Shop";
    return order;
  }
};

TEST_F(PurchaseTotalsTest, TheFirstPurchaseIsReportedAsFirstAndTheTotalsSurviveARestart) {
  Buy(kSmallPack);
  EXPECT_FLOAT_EQ(PurchaseManager::TotalPurchase, 4.99f);
  // Taking the reports here leaves only the second purchase's lines for the check further down
  // that no first purchase is reported again.
  const std::vector<std::string> first = TakeReports("design");
  EXPECT_THAT(first, Contains("Payment:Success"));
  EXPECT_THAT(first, Contains("Payment:First:Shop"));
  // The price goes out in whole cents: 4.99 becomes 499.
  EXPECT_THAT(first, Contains("8 USD 499 Shop Shop"));
  EXPECT_THAT(TakeReports("app"), Contains("Purchase1st_Shop 4.99"));

  Buy(kLargePack);
  // After the restart the totals have to come from storage: 4.99 + 9.99 and a count of 2.
  Restart();
  EXPECT_FLOAT_EQ(PurchaseManager::TotalPurchase, 4.99f + 9.99f);
  EXPECT_EQ(PurchaseManager::PurchaseCount, 2);
  EXPECT_EQ(PurchaseManager::LastPurchaseItem, "product9");
  const std::vector<std::string> second = TakeReports("design");
  EXPECT_THAT(second, Contains("9 USD 999 Shop Shop"));
  EXPECT_THAT(second, Not(Contains("Payment:First:Shop")));
  EXPECT_THAT(TakeReports("app"), Not(Contains(testing::HasSubstr("Purchase1st_Shop"))));
}

TEST_F(PurchaseTotalsTest, OutcomesWithoutAPurchaseAreOnlyCountedAsEvents) {
  // Empties the channel, because ElementsAre below tolerates no additional line.
  TakeReports("design");
  PurchaseManager::OnAnalysis(Settled(OrderState::Cancel), "");
  PurchaseManager::OnAnalysis(Settled(OrderState::Error), " ");
  PurchaseManager::OnAnalysis(Settled(OrderState::Complete), "");
  PurchaseManager::OnAnalysis(Settled(OrderState::Waiting), "");
  EXPECT_THAT(TakeReports("design"), ElementsAre("Payment:UserCancel 1", "Payment:TookenNull", "Payment:Error 1",
                                                 "Payment:TookenNull_Complete"));
  EXPECT_EQ(PurchaseManager::TotalPurchase, 0);
}

TEST_F(PurchaseTotalsTest, AReceiptOfAnotherShapeCostsOnlyTheBusinessEventAndIsNeverQuoted) {
  // The outer text is valid JSON but its Payload is not, and the marker in it would show up if the
  // error quoted the receipt.
  const std::string receipt = R"({"Payload":"not json at all: secret-7731"})";
  PurchaseManager::OnAnalysis(Settled(OrderState::Complete), receipt);
  EXPECT_EQ(PurchaseManager::PurchaseCount, 1);
  const std::vector<std::string> reports = TakeReports("design");
  EXPECT_THAT(reports, Contains("Payment:TookenError"));
  EXPECT_THAT(reports, Not(Contains(testing::HasSubstr("purchase"))));
  const std::vector<std::string> errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors.front(), testing::HasSubstr("GA:Purchase Error!"));
  EXPECT_THAT(errors.front(), Not(testing::HasSubstr("secret-7731")));
}

TEST_F(PurchaseTotalsTest, DevelopModeCountsNothing) {
  App::developMode = true;
  Buy(kSmallPack);
  App::developMode = false;
  EXPECT_EQ(PurchaseManager::TotalPurchase, 0);
  EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("OnAnalysis:Develop Mode skip analysis!")));
}

// 4.99f lies slightly below 4.99, yet it already moves on to item 9, so that limit is compared as
// a float. 19.99f is also slightly below 19.99 and still gives item 10, as a comparison in double
// does. From 20 on no item is doubled, which the 0 stands for.
TEST_F(PurchaseTotalsTest, TheDoublePackFollowsTheTotalByExactFloatAndDoubleThresholds) {
  struct Case {
    float total;
    int doubled;
  };
  for (const Case& c :
       {Case{0, 8}, Case{4.98f, 8}, Case{4.99f, 9}, Case{9.99f, 10}, Case{19.98f, 10}, Case{19.99f, 10}, Case{20, 0}}) {
    PurchaseManager::TotalPurchase = c.total;
    for (int item : {8, 9, 10}) {
      EXPECT_EQ(PurchaseManager::IsDoubleItem(item), item == c.doubled) << c.total << " " << item;
    }
  }
}

TEST_F(PurchaseTotalsTest, PriceTextsGroupThousandsAndDoubleTheRoundedPrice) {
  struct Case {
    const char* price;
    const char* before;
  };
  // 1,234.50 goes up to 1235, doubles to 2470 and loses a cent: 2,469.99. A decimal comma or a
  // second number leaves the text as it was.
  for (const Case& c : {Case{"$0.99", "$1.99"}, Case{"US$4.99", "US$9.99"}, Case{"$1,234.50", "$2,469.99"},
                        Case{"1.234,56 €", "1.234,56 €"}, Case{"1.5 and 2.5", "1.5 and 2.5"}}) {
    m_settings->Record(purchaseSetting).GooglePlay[0].priceStr = c.price;
    Services::Clear();  // the stand-in's own price text would win
    PurchaseManager::UseStore(nullptr);
    EXPECT_EQ(PurchaseManager::GetStoreBeforeDiscountString(kSmallPack, 0.5f), c.before) << c.price;
  }
  // Grouping starts at four digits and leaves the sign and the decimals alone.
  EXPECT_EQ(PurchaseManager::FormatMoney("999"), "999");
  EXPECT_EQ(PurchaseManager::FormatMoney("1000"), "1,000");
  EXPECT_EQ(PurchaseManager::FormatMoney("1234567.5"), "1,234,567.5");
  EXPECT_EQ(PurchaseManager::FormatMoney("-1234.5"), "-1,234.5");
}

}  // namespace
}  // namespace lh
