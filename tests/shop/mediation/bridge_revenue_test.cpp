/*
 * Revenue messages go through the bridge as the plug-in would send them, and the result is read
 * back from the saved totals and from the journal of sent events. Two message forms are covered:
 * applovin gives dollars as text, admob gives whole micros. `Pay` picks the platform and delivers
 * the message, the bridge adds the amount to its saved values, and `Sent` runs frames until the
 * queued events have left. Saved values can be checked right after `Pay`, but events only after
 * `Sent`.
 */
#include "framework/app/app.h"
#include "platform/core/wall_clock.h"
#include "platform/services/app_analytics.h"
#include "platform/services/journal.h"
#include "platform/store/prefs.h"
#include "shell/analytics/fire_base_dimension.h"
#include "shell/analytics/ga.h"
#include "shell/data/db.h"
#include "shell/data/global_vars.h"
#include "shell/flags/cloud_flag.h"
#include "shell/flags/fire_base_flag.h"
#include "shop/mediation/mediation_test.h"

namespace lh {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

/// The revenue readers, with the analytics services ready so that their events can be read back.
class BridgeRevenueTest : public MediationTest {
 protected:
  BridgeRevenueTest() {
    CloudFlag::SetInstance(std::make_unique<FireBaseFlag>());
    AppAnalytics::Get().SetCollectionEnabled(true);
    FireBaseDimension::state = DependencyStatus::Available;
    GA::SetActive(true);
    App::LastLoginDay = WallClock::Now().DayOfYear();
  }

  // The platform set here decides whether and how the message is read, whatever platform the text
  // itself names. The last test relies on this when it delivers an applovin message under `Max`.
  static void Pay(AdPlatform form, const std::string& message) {
    GlobalVars::AdsPlatform.platform = form;
    Bridge().AdRevenueCallback(message);
  }

  /// An impression of the dollar form.
  static std::string Dollars(const std::string& revenue) {
    // The revenue is the fifth of the parts joined by "&", so a message with fewer parts has no
    // amount to read.
    return "applovin|2|imp&REWARDED&applovin&paid&" + revenue + "&US&Net&v1&REWARDED&&c7";
  }

  static std::string Micros(int64_t micros) { return "admob|2|" + std::to_string(micros) + "-USD-Net"; }

  /// Runs long enough for the queued events to leave, and returns those of that service.
  static std::vector<std::string> Sent(std::string_view service) {
    // The two `Update` calls pump the analytics queues by hand in each round. A check made
    // straight after `Pay` could miss events that are still queued.
    for (int frame = 0; frame < 10 * 60; ++frame) {
      RunFrames();
      GA::Update();
      FireBaseDimension::Update();
    }
    return Journal::Events().EventNames(service);
  }

  /// The design events of the revenue tiers.
  static std::vector<std::string> Tiers() {
    std::vector<std::string> tiers = Sent("design");
    std::erase_if(tiers, [](const std::string& name) { return !name.starts_with("ADSRevenue:"); });
    return tiers;
  }
};

// The first 0.06 stays below the limit and is only gathered. The second brings the sum to 0.12,
// which reaches the limit, so the gathered value returns to 0 while the running total keeps 0.12.
// The two payments together give a single "purchase".
TEST_F(BridgeRevenueTest, DollarsGatherUntilTheLimitAndThenReportAValuablePlayer) {
  Pay(AdPlatform::applovin, Dollars("0.06"));
  EXPECT_FLOAT_EQ(DB::GetFloat("ApplovinRevenue"), 0.06f);
  Pay(AdPlatform::applovin, Dollars("0.06"));
  EXPECT_FLOAT_EQ(DB::GetFloat("ApplovinRevenue"), 0);
  EXPECT_FLOAT_EQ(DB::GetFloat("ApplovinRevenueTotal"), 0.12f);
  EXPECT_THAT(Sent("app"), ElementsAre("ad_impression", "ad_impression", "txad_revenue", "txad_revenue", "purchase",
                                       "HighValueUser"));
}

TEST_F(BridgeRevenueTest, ALimitThatIsNoNumberIsZeroAndAZeroRevenueChangesNoTotal) {
  Pay(AdPlatform::applovin, Dollars("0"));
  EXPECT_THAT(Sent("app"), Not(Contains("purchase")));
  EXPECT_FLOAT_EQ(DB::GetFloat("ApplovinRevenueTotal"), 0);

  // Text that is no number makes the limit 0, so even 0.01 reaches it and reports a purchase.
  Prefs::SetString("FirebaseFlagApplovinRevenueLimit", "lots");
  Pay(AdPlatform::applovin, Dollars("0.01"));
  EXPECT_THAT(Sent("app"), Contains("purchase"));
}

TEST_F(BridgeRevenueTest, MicrosGatherToADollarAndTheTotalNamesItsTierOnceADay) {
  Pay(AdPlatform::admob, Micros(600'000));
  EXPECT_EQ(DB::GetLong("adRevenue_Value"), 600'000);
  Pay(AdPlatform::admob, Micros(600'000));
  EXPECT_EQ(DB::GetLong("adRevenue_Value"), 0);
  EXPECT_EQ(DB::GetLong("TotalAdRevenue_Value"), 1'200'000);
  Pay(AdPlatform::admob, Micros(1));
  EXPECT_THAT(Sent("app"), Contains("purchase"));
  EXPECT_THAT(Tiers(), ElementsAre("ADSRevenue:Tiny:5", "ADSRevenue:Normal:01"));
}

TEST_F(BridgeRevenueTest, TheTotalsTierIsCountedInTenthsBelowADollarAndCappedAtTwenty) {
  struct Case {
    int64_t totalMicros;
    std::string designEvent;
  };
  const Case cases[] = {
      {50'000, "ADSRevenue:Tiny:0"},       {250'000, "ADSRevenue:Tiny:1"},       {960'000, "ADSRevenue:Tiny:9"},
      {5'200'000, "ADSRevenue:Normal:05"}, {25'300'000, "ADSRevenue:Normal:20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.designEvent);
    // The total starts one micro short, so that paying one micro lands exactly on the case's
    // value, such as 249'999 + 1 = 250'000.
    DB::SetLong("TotalAdRevenue_Value", c.totalMicros - 1);
    // What an earlier case marked as done for today must not keep this case from reporting.
    Prefs::DeleteKey("EveryDayFlag");
    Pay(AdPlatform::admob, Micros(1));
    const std::vector<std::string> sent = Tiers();
    ASSERT_THAT(sent, Not(IsEmpty()));
    // Only the last tier event belongs to this case, since earlier ones may still be in the list.
    EXPECT_EQ(sent.back(), c.designEvent);
  }
}

// The first and third messages have too few parts, and the other two have "lots" where the amount
// belongs. The logged error has to quote the whole message, so that the bad input can be found
// from the log.
TEST_F(BridgeRevenueTest, ABadRevenueMessageIsLoggedAndChangesNothing) {
  const std::pair<AdPlatform, std::string> cases[] = {
      {AdPlatform::admob, "admob|2"},
      {AdPlatform::admob, "admob|2|lots-USD"},
      {AdPlatform::applovin, "applovin|2|0.06&US"},
      {AdPlatform::applovin, Dollars("lots")},
  };
  for (const auto& [form, message] : cases) {
    SCOPED_TRACE(message);
    Pay(form, message);
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr(message)));
  }
  // A well-formed message under a platform whose revenue is not read here is passed over without
  // an error.
  Pay(AdPlatform::Max, Dollars("0.06"));
  EXPECT_THAT(TakeErrors(), IsEmpty());
  // Asking for the key rather than the value tells "never written" from a total of 0.
  EXPECT_FALSE(DB::HasKey("ApplovinRevenueTotal"));
  EXPECT_FALSE(DB::HasKey("TotalAdRevenue_Value"));
}

}  // namespace
}  // namespace lh
