#include <optional>
#include <string>
#include <vector>

#include "platform/core/files.h"
#include "platform/device/data_folder.h"
#include "shop/purchase_test.h"
#include "shop/subscription/subscribe_manager.h"
#include "shop/volatile_gift/volatile_gift_manager.h"

namespace lh {
namespace {

struct Outcome {
  const char* name;
  std::optional<BillingAnswer> answer;  ///< None: the network is off at the purchase.
  OrderState state;
  // Gems are compared as the gain over the balance before the order, while `counted` is the full
  // number of purchases.
  int gems;
  int counted;
};

class OrderOutcomeTest : public PurchaseTest, public testing::WithParamInterface<Outcome> {};

TEST_P(OrderOutcomeTest, EndsOnceForItsOwnCompletionAndCountsOnlyWhatWasBought) {
  const Outcome& outcome = GetParam();
  const int before = Gems();
  if (!outcome.answer) {
    // Without a network the order ends as an error on its own, so no billing answer is prepared.
    Http::SetReachability(Reachability::None);
  }
  if (outcome.answer) {
    Answer(*outcome.answer);
  }
  Order(kSmallPack);
  RunFrames(2);
  ASSERT_TRUE(m_seen);
  EXPECT_EQ(m_seen->state, outcome.state);
  EXPECT_EQ(Gems() - before, outcome.gems);
  EXPECT_EQ(PurchaseManager::PurchaseCount, outcome.counted);
  EXPECT_EQ(DB::GetInt("PurchaseCount"), outcome.counted);
  RunFrames(2);
  // The saved order goes a little after the completion, hence the extra frames before this check.
  EXPECT_EQ(KeptOrders(), 0u);
  // A new run hands nothing over again.
  Restart();
  // Late grants wait for the home panel, so only after this call would a second handover show in
  // the gems.
  ReleaseHomePanel();
  EXPECT_EQ(Gems() - before, outcome.gems);
  EXPECT_EQ(PurchaseManager::PurchaseCount, outcome.counted);
}

// The names become part of the test names, where GoogleTest allows no spaces or punctuation and no
// duplicates.
INSTANTIATE_TEST_SUITE_P(Outcomes, OrderOutcomeTest,
                         testing::Values(Outcome{"Bought", BillingAnswer::Buy, OrderState::Complete, 550, 1},
                                         Outcome{"Cancelled", BillingAnswer::Cancel, OrderState::Cancel, 0, 0},
                                         Outcome{"Failed", BillingAnswer::Fail, OrderState::Error, 0, 0},
                                         Outcome{"Refused", std::nullopt, OrderState::Error, 0, 0}),
                         [](const testing::TestParamInfo<Outcome>& info) { return std::string(info.param.name); });

TEST_F(PurchaseTest, AnOrderWhileAnotherRunsEndsErrorAtOnceAndLeavesTheRunningOneItsOutcome) {
  std::vector<std::string> seen;
  Billing::Get().Answer(BillingAnswer::Buy);
  GlobalVars::PurchaseSource = "Shop";
  PurchaseManager::BuyItem(kSmallPack)
      .OnComplete([&seen](const PurchaseOrder& order) { seen.push_back("small " + EnumName(order.state)); })
      .Start();
  GlobalVars::PurchaseSource = "Shop";
  PurchaseManager::BuyItem(kLargePack)
      .OnComplete([&seen](const PurchaseOrder& order) { seen.push_back("large " + EnumName(order.state)); })
      .Start();
  // No frame has run yet, so the second order was turned down inside its own `Start`.
  EXPECT_THAT(seen, testing::ElementsAre("large Error"));
  RunFrames(2);
  EXPECT_THAT(seen, testing::ElementsAre("large Error", "small Complete"));
  EXPECT_FLOAT_EQ(PurchaseManager::TotalPurchase, 4.99f);
  TakeErrors();
}

// The count rises as soon as the purchase goes through, but the 550 gems wait for the home panel.
// The restart in between must repeat the grant without the count, and the second restart must
// repeat neither. The completion given at the order is not used, so `m_seen` stays empty.
TEST_F(PurchaseTest, ALateOrderIsKeptUntilGrantedHandedAgainAfterARestartAndCountedOnce) {
  const int before = Gems();
  Answer(BillingAnswer::Later);
  Order(kSmallPack);
  RunFrames(2);
  EXPECT_FALSE(m_seen);
  EXPECT_EQ(KeptOrders(), 1u);

  // A pending purchase goes through once enough time has passed on the clock, and 61 seconds are
  // enough.
  WallClock::Set(WallClock::UtcNow() + TimeSpan::FromSeconds(61));
  RunFrames(2);
  EXPECT_EQ(PurchaseManager::PurchaseCount, 1);
  EXPECT_EQ(Gems(), before);

  // Quit before the home panel let the grant run: the next run hands it over again.
  Restart();
  EXPECT_EQ(PurchaseManager::PurchaseCount, 1);
  ReleaseHomePanel();
  EXPECT_EQ(Gems() - before, 550);
  EXPECT_EQ(KeptOrders(), 0u);
  EXPECT_FALSE(m_seen);

  Restart();
  ReleaseHomePanel();
  EXPECT_EQ(Gems() - before, 550);
  EXPECT_EQ(PurchaseManager::PurchaseCount, 1);
  EXPECT_FLOAT_EQ(PurchaseManager::TotalPurchase, 4.99f);
}

// The clock is left alone here, so it is the restart that settles the purchase.
TEST_F(PurchaseTest, APendingPurchaseGoesThroughAtTheNextStartWithoutWaitingForTheClock) {
  const int before = Gems();
  Answer(BillingAnswer::Later);
  Order(kLargePack);
  RunFrames(2);
  Restart();
  ReleaseHomePanel();
  EXPECT_EQ(Gems() - before, 1200);
  EXPECT_EQ(PurchaseManager::PurchaseCount, 1);
}

// The service still holds the order as open and hands it over again. The saved order tells that it
// was granted, so the gems stay at 550 and the count at 1.
TEST_F(PurchaseTest, AGrantedOrderThatTheServiceHandsAgainIsOnlyAcknowledged) {
  const int before = Gems();
  Billing::Get().Answer(BillingAnswer::Buy);
  Order(kSmallPack);
  RunFrames(1);
  ASSERT_TRUE(m_seen);
  // Killed after the grant's frame, before the service heard of it.
  Restart();
  ReleaseHomePanel();
  EXPECT_EQ(Gems() - before, 550);
  EXPECT_EQ(PurchaseManager::PurchaseCount, 1);
  EXPECT_EQ(KeptOrders(), 0u);
}

TEST_F(PurchaseTest, AGrantedOrderThatTheServiceHeardOfBeforeTheRunEndedIsForgottenAtTheNextStart) {
  const int before = Gems();
  Answer(BillingAnswer::Buy);
  Order(kSmallPack);
  ASSERT_TRUE(m_seen);
  // Killed in the frame that acknowledged it, before the saved orders forgot it.
  Billing::Get().Acknowledge(m_seen->orderId);
  // The service will not hand this order over again, so the next start has to clear the saved one
  // by itself.
  ASSERT_EQ(KeptOrders(), 1u);
  Restart();
  ReleaseHomePanel();
  EXPECT_EQ(KeptOrders(), 0u);
  EXPECT_EQ(Gems() - before, 550);
}

TEST_F(PurchaseTest, AnOrderWhoseCompletionIsGoneIsGrantedAsALateOne) {
  const int before = Gems();
  Billing::Get().Answer(BillingAnswer::Buy);
  {
    // The completion is bound to this object, which is destroyed at the end of the block before
    // the answer arrives. The purchase must still reach the player, by way of the home panel.
    Tracked owner;
    GlobalVars::PurchaseSource = "Shop";
    PurchaseManager::BuyItem(kSmallPack).OnComplete({Bond(&owner), [](const PurchaseOrder&) {}}).Start();
  }
  RunFrames(2);
  ReleaseHomePanel();
  EXPECT_EQ(Gems() - before, 550);
  EXPECT_EQ(PurchaseManager::PurchaseCount, 1);
}

// One order is bought and one still pending, so the files written for both kinds are searched.
TEST_F(PurchaseTest, NoFileButTheServicesOwnHoldsAReceipt) {
  Billing::Get().Answer(BillingAnswer::Buy);
  Order(kSmallPack);
  RunFrames(1);
  Answer(BillingAnswer::Later);
  Order(kLargePack);
  RunFrames(2);
  TakeReports("design");
  const std::string receiptMark = "Payload";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(DataFolder::Path())) {
    if (!entry.is_regular_file() || entry.path().filename() == "billing-standin.json") {
      continue;
    }
    const std::optional<std::string> bytes = ReadFile(entry.path());
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->find(receiptMark), std::string::npos) << entry.path();
  }
}

}  // namespace
}  // namespace lh

namespace lh {
namespace {

TEST_F(PurchaseTest, ALateFirstDayGiftEndsTheOfferAndALateOrderThatFailedGrantsNothing) {
  PurchaseOrder gift;
  gift.title = "first";
  gift.type = OrderType::VolatileGift;
  gift.purchaseSource = VolatileGiftManager::kFirstDayGiftA;
  // Copied before either state is set, so the two orders differ in nothing but their state.
  PurchaseOrder failed = gift;
  failed.state = OrderState::Error;
  gift.state = OrderState::Complete;
  PurchaseManager::OnSupplementComplete(failed);
  PurchaseManager::OnSupplementComplete(gift);
  ReleaseHomePanel();
  // Each release lets a deferred action run, so the second gives the other order its turn too. A
  // count of 1 then shows that the failed one added nothing.
  ReleaseHomePanel();
  EXPECT_EQ(DB::GetInt("Buy_Times_first"), 1);
  EXPECT_EQ(DB::GetInt("HasBuyFirstGiftBag"), 1);
}

}  // namespace
}  // namespace lh

namespace lh {
namespace {

// The restart drops what the run had in memory, so the subscription has to be learned from the
// store again. The lapse is noticed within a frame, and the restart after it must not bring the
// subscription back.
TEST_F(PurchaseTest, TheSubscriptionIsKnownFromTheStoreAtStartAndEndsWithALapse) {
  const PurchaseSetting::PurchaseItem product = BuySubscription();
  EXPECT_TRUE(SubscribeManager::Instance->IsSubscribed());

  Restart();
  EXPECT_TRUE(SubscribeManager::Instance->IsSubscribed());
  Billing::Get().Lapse(product.purchaseId);
  RunFrames(1);
  EXPECT_FALSE(SubscribeManager::Instance->IsSubscribed());
  Restart();
  EXPECT_FALSE(SubscribeManager::Instance->IsSubscribed());
}

TEST_F(PurchaseTest, ARestoreMakesAKeptSubscriptionActiveAgain) {
  BuySubscription();
  // Clears only the game's own flag. The store still has the subscription, which is what the
  // restore finds.
  SubscribeManager::Instance->SetIsSubscribed(false);

  // Starts empty, so that a callback that never came differs from one that reported false.
  std::optional<bool> restored;
  PurchaseManager::Restore([&restored](bool done) { restored = done; });
  RunFrames(2);
  EXPECT_EQ(restored, std::optional<bool>(true));
  EXPECT_TRUE(SubscribeManager::Instance->IsSubscribed());
}

}  // namespace
}  // namespace lh
