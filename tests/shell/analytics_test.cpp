/*
 * Logs analytics events and reads back from the event journal what reached each service, and when.
 * Events wait in queues until install data arrives through TorvinexTracker::LoadInstallData; Run
 * then pumps frames and the queue updates so that simulated time lets them out. Bracket, campaign
 * and cohort rules are called directly, without the queues. The profile service is driven through
 * its own objects and static calls.
 */
#include "framework/framework_test.h"
#include "framework/localization/localization_manager.h"
#include "platform/core/json.h"
#include "platform/services/journal.h"
#include "platform/services/remote_config.h"
#include "platform/store/prefs.h"
#include "shell/analytics/dimensions.h"
#include "shell/analytics/fire_base_dimension.h"
#include "shell/analytics/ga.h"
#include "shell/analytics/torvinex_tracker.h"
#include "shell/analytics/zuvaz_ozezadez_analytics.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/data/local_user.h"
#include "shell/flags/fire_base_flag.h"
#include "shell/settings/lumenhall_setting_data.h"

namespace lh {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsSupersetOf;

class AnalyticsTest : public FrameworkTest {
 protected:
  AnalyticsTest() {
    StartApp();
    CloudFlag::SetInstance(std::make_unique<FireBaseFlag>());
    LumenhalleApp::SettingData = std::make_shared<LumenhallSettingData>();
    LumenhalleApp::SettingData->moduleSwitch["ThinkingAnalytics"] = {"Profile", true};
  }

  // Simulates time at 60 passes a second, so Run(3) makes 180 passes. The queues are updated by
  // hand after the frames of each pass.
  static void Run(float seconds) {
    for (int frame = 0; frame < seconds * 60; ++frame) {
      RunFrames();
      GA::Update();
      CloudFlag::Instance().Update();
      FireBaseDimension::Update();
    }
  }

  static std::vector<std::string> Sent(std::string_view service) { return Journal::Events().EventNames(service); }

  // Takes the first entry of that name from whichever service, and gives empty values when there
  // is none.
  static EventValues ValuesOf(std::string_view name) {
    const std::vector<JournalEntry> entries = Journal::Events().Read();
    const auto found = std::ranges::find(entries, name, &JournalEntry::name);
    return found == entries.end() ? EventValues() : found->values;
  }
};

TEST_F(AnalyticsTest, DesignEventsWaitForTheAttributionAndThenLeaveOneASecond) {
  App::OpenAppCount = 2;
  GA::OnceOnlyStepEvent("A");
  GA::OnceOnlyStepEvent("A");
  GA::OnceOnlyStepEvent("B");
  GA::OnceOnlyEvent("B");
  // An array is not an install record, so three more seconds must let nothing out; the object
  // below opens the queue.
  TorvinexTracker::LoadInstallData("[]");
  Run(3);
  EXPECT_THAT(Sent("design"), ElementsAre());

  TorvinexTracker::LoadInstallData("{}");
  Run(0.9f);
  // The 2 in OpenApp2 comes from App::OpenAppCount. Within the first 0.9 seconds only two events
  // may leave, however many are waiting.
  EXPECT_THAT(Sent("design"), ElementsAre("HackUser1", "OnceEvent:OpenApp2:Step:001:A"));
  Run(5);
  EXPECT_THAT(Sent("design"), ElementsAre("HackUser1", testing::_, "OnceEvent:OpenApp2:Step:003:B"));
}

TEST_F(AnalyticsTest, AppEventsCarryTheStageAtWhichTheyWereLoggedAndTenParametersAtMost) {
  EventValues nine;
  for (const char name : std::string("abcdefghi")) {
    nine[std::string(1, name)] = 1;
  }
  LocalUser::Current().AvailabeStage = 7;
  FireBaseDimension::LogEvent("Ads:Show");
  FireBaseDimension::LogEvent(FireBaseDimension::Level_End, nine);
  FireBaseDimension::LogEvent(FireBaseDimension::Login, nine);
  // The stage changes after logging and before sending, so the 7 expected below proves that it was
  // captured when the event was logged.
  LocalUser::Current().AvailabeStage = 8;
  TorvinexTracker::LoadInstallData("{}");
  Run(5);
  EXPECT_THAT(Sent("app"), ElementsAre());
  Run(1);

  // The colon of Ads:Show arrives as an underscore. Nine parameters and the added stage make ten,
  // which level_end may carry; the same nine are too many for the login event, which is reported
  // and not sent.
  EXPECT_THAT(Sent("app"), ElementsAre("Ads_Show", "level_end"));
  EXPECT_EQ(EventValueText(ValuesOf("Ads_Show").At("Lv")), "7");
  EXPECT_EQ(ValuesOf("level_end").size(), 10u);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("too many parameters")));
}

TEST_F(AnalyticsTest, ACampaignAndAPredictionFromTheFlagsClassifyANewPlayer) {
  App::Instance->RefreshAppLanuchInfo();
  // The second part of the list matches the campaign Spring_roas_1, so case is ignored and a part
  // may match inside a longer name.
  RemoteFlagsFile::Set("PurchaseCampaignRoas", Json("other,ROAS"));
  RemoteFlagsFile::Set("UserChurn", Json(1));
  Prefs::SetInt("AvailabeStage", 250);
  TorvinexTracker::LoadInstallData(R"({"media_source": "x", "campaign": "Spring_roas_1"})");
  Run(8);

  EXPECT_TRUE(App::IsUserType(App::UserType::AdvertisePurchase));
  EXPECT_THAT(Sent("design"), IsSupersetOf({"AI:Churn", "AI:Section:Churn11"}));
  EXPECT_THAT(Sent("install"), ElementsAre("AI_Churn"));
}

TEST_F(AnalyticsTest, AnEmptyPartOfTheCampaignListMatchesNobody) {
  // The list splits into "x" and an empty part. An empty text is found inside every text, so
  // without a check for it a trailing comma would match all players.
  EXPECT_FALSE(TorvinexTracker::Contains("Organic", "x,"));
  EXPECT_TRUE(TorvinexTracker::Contains("Organic", ",GAN"));
}

TEST_F(AnalyticsTest, PlayDayBracketsIncludeTheirUpperEnd) {
  // 5 * 1440 is 7200 minutes, exactly five days, and still in the first bracket; minute 7201 opens
  // the next.
  for (const auto& [minutes, bracket] :
       {std::pair{5 * 1440, "Day0-5"}, {5 * 1440 + 1, "Day5-10"}, {61 * 1440, "Day60-90"}, {361 * 1440, "Day360"}}) {
    App::PlayMinutes = minutes;
    EXPECT_EQ(TorvinexTracker::GetPlayDays(), bracket);
  }
}

TEST_F(AnalyticsTest, ACohortIsJoinedOnlyAtItsFirstStageAndLeftAfterItsLast) {
  const Dimensions::DimensionItem cohort{
      .analyticsTag = "B", .startStage = 3, .endStage = 5, .install = 2, .mediaSource = "ads"};
  App::MediaSource = "Ads";
  std::string history;
  // Stage 2 is too early, the first 3 joins, the second 3 and the 5 are active without joining
  // again, and 6 is past the end. The media source differs from the cohort's in case only.
  for (const int stage : {2, 3, 3, 5, 6}) {
    Prefs::SetInt("AvailabeStage", stage);
    bool joined = false;
    const bool active = cohort.IsActive(joined);
    history += joined ? "J" : active ? "a" : "-";
  }

  EXPECT_EQ(history, "-Jaa-");
}

TEST_F(AnalyticsTest, AFreshInstallRegistersBeforeItLogsIn) {
  LocalUser::Current().Coins = 40;
  const ZuvazOzezadezAnalytics analytics;
  ZuvazOzezadezAnalytics::OnLogin();
  RunFrames(2);

  const std::vector<std::string> sent = Sent("profile");
  // Were "register" missing, its iterator would be the end and the comparison would fail too.
  EXPECT_LT(std::ranges::find(sent, "register"), std::ranges::find(sent, "login"));
  EXPECT_EQ(EventValueText(ValuesOf("login").At("is_first")), "True");
  EXPECT_EQ(EventValueText(ValuesOf("login").At("curr_coin")), "40");
}

TEST_F(AnalyticsTest, TheProfileServiceStaysOffInOtherLanguagesAndOnADevelopersDevice) {
  LocalizationManager::SetCurLanguage(GameLanguage::French);
  const ZuvazOzezadezAnalytics in_french;
  LocalizationManager::SetCurLanguage(GameLanguage::English);
  App::developMode = true;
  const ZuvazOzezadezAnalytics in_develop_mode;
  App::developMode = false;
  // Neither obstacle holds any longer for this third object, so the silence below shows that an
  // earlier refusal outlasts its cause.
  const ZuvazOzezadezAnalytics ever_after;
  ZuvazOzezadezAnalytics::Track_register();
  RunFrames(2);

  EXPECT_THAT(Sent("profile"), ElementsAre());
}

}  // namespace
}  // namespace lh
