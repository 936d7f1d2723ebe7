/*
 * Drives the gift manager with remote JSON, a clock set by hand and orders answered by the
 * purchase fixture, and checks which package is current at each moment. Configure writes the JSON
 * that GiftFlags hands out, RestartGifts builds a fresh manager over the same saved data, and
 * EnterHome lets it read and refresh; CurrentAt then moves the clock and names the package. Errors
 * gather in one log that TakeErrors empties, so EnterHome and Buy sort what they take, and the
 * tests read what is logged after that.
 */
#include <optional>
#include <string>
#include <vector>

#include "framework/app/app.h"
#include "shell/flags/cloud_flag.h"
#include "shell/time/count_down_manager.h"
#include "shop/purchase_test.h"
#include "shop/purchases/purchase_setting.h"
#include "shop/volatile_gift/volatile_gift_manager.h"

namespace lh {
namespace {

/// Remote flags: the gift configuration as the test sets it, and every other flag at its default.
class GiftFlags final : public CloudFlagInterface {
 public:
  // Keeps the pointer and not a copy, so that text written to the fixture's string later is what
  // the next read returns.
  explicit GiftFlags(const std::string* config) : m_config(config) {}

  int GetIntFlag(std::string_view, int defaultValue) const override { return defaultValue; }
  std::string GetStringFlag(std::string_view key) const override {
    return key == VolatileGiftManager::kConfigName ? *m_config : std::string();
  }
  void LoadServerFlag(std::string_view, Action) override {}
  void SetLoadCondition(Callback<bool()>) override {}
  bool IsActive() const override { return true; }
  bool IsLoadFinished() const override { return true; }
  void Update() override {}

 private:
  const std::string* m_config;
};

/// The gift manager over a catalogue of gem packs, on Saturday 31 January 2026 at 09:00, with the feature switched on.
class GiftPackageTest : public PurchaseTest {
 protected:
  GiftPackageTest() {
    m_settings->moduleSwitch["VolatileGift"] = {.cloudKey = "VolatileGift", .state = true};
    // A gift finds its product by price, so this adds the 1.99 that gift C of the winter package
    // needs.
    m_settings->Record(purchaseSetting).GooglePlay.push_back(Product(kCheapCode, 1.99f));
    Restart();
    CloudFlag::SetInstance(std::make_unique<GiftFlags>(&m_remote));
    m_countdowns.Load();
    // Stage 10 is past the 5 at which the first-day offer starts and short of the level 11 that
    // one timing case asks for.
    LocalUser::Current().SetAvailabeStage(10);
  }

  // The flag is static and outlives the fixture, so a test that made the player new would
  // otherwise change the tests after it.
  ~GiftPackageTest() override { App::isVersionNewUser = false; }

  /// The remote configuration, as a new run reads it at its first home entry; its second entry makes it active.
  void Configure(const std::string& packages) {
    // `packages` is the inside of a JSON array, so several are joined by commas. The string has to
    // be in place before the restart, which enters home and reads it.
    m_remote = R"({"package": [)" + packages + "]}";
    RestartGifts();
  }

  /// A new run on the same saved data.
  void RestartGifts() {
    m_gifts = std::make_unique<VolatileGiftManager>();
    EnterHome();
  }

  /// The tests have no bundles, so that the configuration of the bundle is never there: that failure is left out of
  /// `m_configErrors`.
  void EnterHome() {
    m_gifts->InitData();
    m_gifts->DetectActive();
    m_gifts->RefreshGiftPackage();
    // Cleared first, so that the list holds only what this entry takes from the log.
    m_configErrors.clear();
    for (const std::string& error : TakeErrors()) {
      if (error.find("GiftPackageConfig is null in local") == std::string::npos) {
        m_configErrors.push_back(error);
      }
    }
  }

  /// The id of the current package after a refresh at that time, or "" for none.
  std::string CurrentAt(const DateTime& when) {
    // The refresh goes by the clock, so the clock is set first. It stays there afterwards, and a
    // following Buy happens at that time.
    WallClock::Set(when);
    m_gifts->RefreshGiftPackage();
    const std::shared_ptr<VolatileGiftManager::PackageItem> package = m_gifts->GetCurrentPackage();
    return package ? package->id : "";
  }

  /// Buys a gift of the current package through the store, as its window does.
  void Buy(size_t index, const std::string& source = VolatileGiftManager::kVolatileGiftSource) {
    // The shared pointer keeps the package alive to the end of the purchase, even if buying closes
    // it. A failed ASSERT leaves only this helper, not the test that called it.
    const std::shared_ptr<VolatileGiftManager::PackageItem> package = m_gifts->GetCurrentPackage();
    ASSERT_TRUE(package);
    // The store's answer is chosen before the order goes out, and the frames give the result time
    // to arrive before the errors are read.
    Answer(BillingAnswer::Buy);
    m_gifts->BuyGift(package->gifts->at(index), source);
    RunFrames(3);
    for (const std::string& error : TakeErrors()) {
      // The gifts of the winter package name no rewards, so the message about an empty reward is
      // let through. ADD_FAILURE does not end the loop, so every other error is reported.
      if (error.find("Empty reward! CurrentPop Empty") == std::string::npos) {
        ADD_FAILURE() << error;
      }
    }
  }

  static constexpr int kCheapCode = 7;
  /// Two gifts of gems, priced as the catalogue's packs.
  static constexpr const char* kTwoGifts =
      R"("gifts": [{"id": "G1", "price": 4.99, "rewards": [{"type": 0, "count": 10}]},
                   {"id": "G2", "price": 9.99, "rewards": [{"type": 0, "count": 20}]}])";

  std::string m_remote;
  std::vector<std::string> m_configErrors;
  CountDownManager m_countdowns;
  std::unique_ptr<VolatileGiftManager> m_gifts;
};

// The year comes last so that it can be left out for 2026: At(1, 2, 23, 2027) is 2 January 2027 at
// 23:00.
DateTime At(int month, int day, int hour = 0, int year = 2026) {
  return DateTime(year, month, day, hour);
}

struct Timing {
  const char* name;
  // Members of the package's JSON object, without braces; the test adds the id in front and the
  // gifts behind.
  std::string package;
  /// Each time of a refresh, and whether the package is then open.
  std::vector<std::pair<DateTime, bool>> refreshes;
};

class PackageTimingTest : public GiftPackageTest, public testing::WithParamInterface<Timing> {};

TEST_P(PackageTimingTest, OpensAndClosesByItsCalendar) {
  const Timing& timing = GetParam();
  // Configure already refreshes once, so the clock must show the first time by then, or a window
  // counted from its opening would start on another day.
  WallClock::Set(timing.refreshes.front().first);
  Configure(R"({"id": "P", )" + timing.package + ", " + kTwoGifts + "}");
  // One manager goes through the times in order, so a result can depend on the windows used up
  // before it.
  for (const auto& [when, open] : timing.refreshes) {
    EXPECT_EQ(CurrentAt(when), open ? "P" : "") << when.ToIso8601();
  }
}

// The hours fit a count from midnight, not from the 09:00 of the first refresh. ByTimes runs from
// 31 January 00:00 for 48 hours, so 2 February 01:00 is closed; 24 hours later, 3 February 00:00
// is still closed and 01:00 is open. That window ends on 5 February 00:00, and `times` 1 allows no
// third on the 6th. In `weeks`, 6 is Saturday and 1 is Monday.
INSTANTIATE_TEST_SUITE_P(
    Packages, PackageTimingTest,
    testing::Values(
        // Two days open, a day's pause, two days again, and then never: one later window.
        Timing{"ByTimes",
               R"("openCondition": 2, "duration": 48, "interval": 24, "times": 1)",
               {{At(1, 31, 9), true},
                {At(2, 1, 23), true},
                {At(2, 2, 1), false},
                {At(2, 3, 0), false},
                {At(2, 3, 1), true},
                {At(2, 4, 23), true},
                {At(2, 5, 1), false},
                {At(2, 6, 2), false},
                {At(3, 1), false}}},
        Timing{"ByWeek",
               R"("openCondition": 1, "weeks": [6, 1])",
               {{At(1, 31, 9), true}, {At(2, 1, 0), false}, {At(2, 2, 12), true}, {At(2, 7, 23), true}}},
        // From 24 December for ten days, into the next year.
        Timing{"ByDate",
               R"("openCondition": 0, "month": 12, "day": 24, "duration": 240)",
               {{At(12, 23, 23), false},
                {At(12, 24, 0), true},
                {At(1, 2, 23, 2027), true},
                {At(1, 3, 1, 2027), false},
                {At(6, 1, 0, 2027), false}}},
        // Levels and purchases keep a package from players who lack them.
        Timing{"ForSomePlayers", R"("openCondition": 1, "weeks": [6], "level": 11)", {{At(1, 31, 9), false}}},
        Timing{"ForPayers", R"("openCondition": 1, "weeks": [6], "totalPurchase": 5)", {{At(1, 31, 9), false}}}),
    [](const testing::TestParamInfo<Timing>& info) { return std::string(info.param.name); });

TEST_F(GiftPackageTest, TheLowestPriorityOfTheOpenPackagesIsCurrentAndTiesKeepTheFirst) {
  // Two stands first in the list, so its place alone would choose it; One wins by priority 1
  // against 2, and wins over AlsoOne by its place.
  Configure(std::string(R"({"id": "Two", "priority": 2, "openCondition": 1, "weeks": [6], )") + kTwoGifts + "}," +
            R"({"id": "One", "priority": 1, "openCondition": 1, "weeks": [6], )" + kTwoGifts + "}," +
            R"({"id": "AlsoOne", "priority": 1, "openCondition": 1, "weeks": [6], )" + kTwoGifts + "}");
  EXPECT_EQ(CurrentAt(At(1, 31, 9)), "One");
}

TEST_F(GiftPackageTest, ADayThatItsMonthLacksClosesThePackageAndSaysSo) {
  Configure(std::string(R"({"id": "Leap", "openCondition": 0, "month": 2, "day": 29, "duration": 24, )") + kTwoGifts +
            "}");
  // 2026 has no 29 February, and neither neighbouring day may stand in for it.
  EXPECT_EQ(CurrentAt(At(2, 28, 12)), "");
  EXPECT_EQ(CurrentAt(At(3, 1, 12)), "");
  const std::vector<std::string> errors = TakeErrors();
  // back() needs an element, so an empty log has to stop the test here. Only the last message is
  // compared, since both refreshes may have logged one.
  ASSERT_FALSE(errors.empty());
  EXPECT_THAT(errors.back(), testing::HasSubstr("Leap is missing from its month"));
  // In a leap year the day is there.
  EXPECT_EQ(CurrentAt(At(2, 29, 12, 2028)), "Leap");
}

TEST_F(GiftPackageTest, DaysAwayOpenAComeBackPackageAlsoWhenTheyAreCountedBeforeTheConfigurationIsRead) {
  const std::string comeBack = std::string(R"({"id": "Back", "type": 2, "openCondition": 3, "leaveDays": 3, )") +
                               R"("duration": 72, )" + kTwoGifts + "}";
  Configure(comeBack);
  EXPECT_EQ(CurrentAt(At(1, 31, 9)), "");
  // The new login day comes at start, before the home has read anything.
  m_gifts = std::make_unique<VolatileGiftManager>();
  // The limit of 3 days is not read until EnterHome, so the manager has to hold on to the 4 until
  // then.
  m_gifts->SetUserLeaveDays(4);
  EnterHome();
  // 72 hours from 31 January 00:00 end on 3 February 00:00, which is why 2 February 23:00 is open
  // and 3 February 01:00 is closed.
  EXPECT_EQ(CurrentAt(At(1, 31, 9)), "Back");
  EXPECT_EQ(CurrentAt(At(2, 2, 23)), "Back");
  EXPECT_EQ(CurrentAt(At(2, 3, 1)), "");
  // Two days away are below the limit of 3, so they open no new window.
  m_gifts->SetUserLeaveDays(2);
  EXPECT_EQ(CurrentAt(At(2, 6, 9)), "");
}

TEST_F(GiftPackageTest, TheFirstDayOfferStartsAtStageFiveLastsADayAndEndsWhenBought) {
  App::isVersionNewUser = true;
  LocalUser::Current().SetAvailabeStage(4);
  const std::string firstDay = std::string(R"({"id": "First", "type": 3, )") + kTwoGifts + "}";
  Configure(firstDay);
  EXPECT_EQ(CurrentAt(At(1, 31, 9)), "");
  LocalUser::Current().SetAvailabeStage(5);
  EXPECT_EQ(CurrentAt(At(1, 31, 9)), "First");
  // The refresh at stage 5 started the offer and the clock has not moved since, so the full 24
  // hours are left. This window counts from its start at 09:00, not from midnight.
  EXPECT_EQ(m_gifts->GetPackageCountDownStr(), "24:00:00");
  // Sold under a source of its own instead of Buy's default. One purchase ends the offer although
  // the second gift is unsold.
  Buy(0, VolatileGiftManager::kFirstDayGiftA);
  EXPECT_EQ(CurrentAt(At(1, 31, 10)), "");
  EXPECT_EQ(DB::GetInt("HasBuyFirstGiftBag"), 1);
}

TEST_F(GiftPackageTest, TheFirstDayOfferEndsAfterADay) {
  App::isVersionNewUser = true;
  Configure(std::string(R"({"id": "First", "type": 3, )") + kTwoGifts + "}");
  EXPECT_EQ(CurrentAt(At(1, 31, 9)), "First");
  WallClock::Set(At(2, 1, 9).AddSeconds(1));
  // The offer's day runs as a countdown, so the countdowns are updated one second past the 24
  // hours, before the next refresh looks at the offer.
  m_countdowns.Update();
  EXPECT_EQ(CurrentAt(At(2, 1, 10)), "");
}

TEST_F(GiftPackageTest, TheCountdownShowsDaysFromThreeOnAndNeverGoesBelowZero) {
  Configure(std::string(R"({"id": "Xmas", "type": 1, "openCondition": 0, "month": 12, "day": 24, )") +
            R"("duration": 240, "gifts": [{"id": "A", "price": 4.99}, {"id": "B", "price": 9.99}]})");
  struct Case {
    DateTime now;
    std::string text;
  };
  // The window runs from 24 December 00:00 to 3 January 00:00. On 30 December at 23:00, 3 days and
  // 1 hour are left, shown as 3 days; on 31 December at 19:00 it is 2 days and 5 hours, shown as 2
  // * 24 + 5 = 53 hours.
  const Case cases[] = {
      {At(12, 24, 0), "10Text_Day"},
      {At(12, 30, 23), "3Text_Day"},
      {At(12, 31, 19), "53:00:00"},
      {At(1, 2, 23, 2027).AddSeconds(59 * 60 + 58), "00:00:02"},
  };
  for (const Case& c : cases) {
    WallClock::Set(c.now);
    m_gifts->RefreshGiftPackage();
    EXPECT_EQ(m_gifts->GetPackageCountDownStr(), c.text) << c.now.ToIso8601();
  }
  // The window ends before the next refresh.
  WallClock::Set(At(1, 3, 5, 2027));
  // Without a refresh the package is still current 5 hours past its end, so the time left would be
  // negative if it did not stop at zero.
  EXPECT_EQ(m_gifts->GetPackageCountDownStr(), "00:00:00");
  // These tests have no texts: the day word is its key.
  for (const std::string& error : TakeErrors()) {
    EXPECT_THAT(error, testing::HasSubstr("<LocalizationManager>"));
  }
}

TEST_F(GiftPackageTest, APackageWithoutGiftsOrWeekdaysIsClosedAndSaysSoWhileTheOthersOpen) {
  Configure(std::string(R"({"id": "NoGifts", "openCondition": 1, "weeks": [6]},)") +
            R"({"id": "NoWeeks", "openCondition": 1, )" + kTwoGifts + "}," +
            R"({"id": "Good", "priority": 5, "openCondition": 1, "weeks": [6], )" + kTwoGifts + "}");
  EXPECT_EQ(CurrentAt(At(1, 31, 9)), "Good");
  std::vector<std::string> errors = TakeErrors();
  // EnterHome has already moved the errors of the first reading to `m_configErrors`, while later
  // refreshes log anew, so both lists are searched.
  errors.insert(errors.end(), m_configErrors.begin(), m_configErrors.end());
  EXPECT_THAT(errors, testing::Contains(testing::HasSubstr("NoGifts has no gifts")));
  EXPECT_THAT(errors, testing::Contains(testing::HasSubstr("NoWeeks opens by weekdays but names none")));
}

TEST_F(GiftPackageTest, AnUnreadableRemoteConfigurationIsLoggedAndOpensNothing) {
  // The JSON itself is well formed, but `weeks` is a text where a list of numbers belongs, and
  // that is enough to refuse the whole configuration.
  Configure(R"({"id": "Broken", "weeks": "Saturday"})");
  EXPECT_EQ(CurrentAt(At(1, 31, 9)), "");
  EXPECT_THAT(m_configErrors, testing::ElementsAre(testing::HasSubstr("GiftPackageConfig is null in cloud")));
}

TEST_F(GiftPackageTest, AGiftWhosePriceNoProductHasBuildsNoOrder) {
  Configure(R"({"id": "Odd", "openCondition": 1, "weeks": [6], "gifts": [{"id": "Odd1", "price": 3.33}]})");
  ASSERT_EQ(CurrentAt(At(1, 31, 9)), "Odd");
  // Calls BuyGift directly, because Buy would report the expected error as a failure.
  m_gifts->BuyGift(m_gifts->GetCurrentPackage()->gifts->at(0), VolatileGiftManager::kVolatileGiftSource);
  RunFrames(2);
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("no product has the price of the gift Odd1")));
  EXPECT_EQ(KeptOrders(), 0u);
  EXPECT_EQ(PurchaseManager::PurchaseCount, 0);
}

TEST_F(GiftPackageTest, BuyingEveryGiftOutClosesThePackageAndTheCountsSurviveARestart) {
  const int before = Gems();
  // With windows of 48 hours and pauses of 24, the third later window runs from 9 to 11 February.
  // The last check, on 10 February, falls inside it, so only the sold-out gifts can keep the
  // package closed.
  Configure(std::string(R"({"id": "Daily", "openCondition": 2, "duration": 48, "interval": 24, "times": 3, )") +
            kTwoGifts + "}");
  ASSERT_EQ(CurrentAt(At(1, 31, 9)), "Daily");
  Buy(0);
  ASSERT_EQ(CurrentAt(At(1, 31, 10)), "Daily");
  RestartGifts();
  ASSERT_EQ(CurrentAt(At(1, 31, 11)), "Daily");
  // This manager is new, so it can know of the first purchase only from the saved data.
  EXPECT_FALSE(VolatileGiftManager::CanPurchaseGift(m_gifts->GetCurrentPackage()->gifts->at(0)));
  Buy(1);
  EXPECT_EQ(CurrentAt(At(1, 31, 12)), "");
  // G1 gives 10 gems and G2 gives 20.
  EXPECT_EQ(Gems() - before, 30);
  EXPECT_EQ(PurchaseManager::PurchaseCount, 2);
  // A bought-out package opens no later window.
  EXPECT_EQ(CurrentAt(At(2, 10, 12)), "");
}

TEST_F(GiftPackageTest, AWinterPackageClosesOnceOnlyOneOfItsGiftsIsLeft) {
  Configure(std::string(R"({"id": "Xmas", "type": 1, "openCondition": 0, "month": 1, "day": 30, )") +
            R"("duration": 240, "gifts": [{"id": "A", "price": 4.99}, {"id": "B", "price": 9.99},)" +
            R"({"id": "C", "price": 1.99}]})");
  ASSERT_EQ(CurrentAt(At(1, 31, 9)), "Xmas");
  Buy(0);
  ASSERT_EQ(CurrentAt(At(1, 31, 9)), "Xmas");
  // This leaves only B of the three gifts. A package of type 1 closes there, while the Daily
  // package above stays open with one gift left.
  Buy(2);
  EXPECT_EQ(CurrentAt(At(1, 31, 9)), "");
}

}  // namespace
}  // namespace lh
