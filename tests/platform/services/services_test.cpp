/*
 * Drives the analytics, attribution, messaging, remote flag and crash services and checks what
 * reaches their callbacks and the journals. Answers come in later frames, so the tests run frames
 * before they look; what was tracked is read back from a journal. Services::Clear drops answers
 * still pending and, between two starts, plays the end of a run.
 */
#include <fstream>

#include "platform/core/files.h"
#include "platform/core/json.h"
#include "platform/device/data_folder.h"
#include "platform/scene/loop.h"
#include "platform/services/app_analytics.h"
#include "platform/services/crash_reporter.h"
#include "platform/services/design_analytics.h"
#include "platform/services/install_attribution.h"
#include "platform/services/journal.h"
#include "platform/services/messaging.h"
#include "platform/services/profile_analytics.h"
#include "platform/services/remote_config.h"
#include "platform/services/social_events.h"
#include "platform/services/token_attribution.h"
#include "support/engine_test.h"

namespace lh {
namespace {

using namespace testing;

class ServicesTest : public EngineTest {
 protected:
  ServicesTest() { DataFolder::Close(); }

  /// Whether the fetch worked, and whether the values changed.
  static std::pair<bool, bool> FetchAndActivate() {
    std::pair<bool, bool> outcome;
    RemoteConfig::Get().Fetch([&](bool worked) {
      outcome.first = worked;
      // Activation is asked for even after a failed fetch, so the second value also tells whether
      // a failure changed anything.
      RemoteConfig::Get().Activate([&](bool changed) { outcome.second = changed; });
    });
    // The second answer is asked for only inside the first, and both write into a local by
    // reference, so both must arrive before the return.
    RunFrames(2);
    return outcome;
  }
};

TEST_F(ServicesTest, CompleteInALaterFrameUnlessDropped) {
  std::vector<std::string> done;
  const auto start_all = [&] {
    InstallAttribution::Get().Start({}, [&](const std::string& data) {
      EXPECT_FALSE(ParseJson(data).as_object().empty());
      done.push_back("install");
    });
    AppAnalytics::Get().CheckDependencies([&](DependencyStatus status) { done.push_back(EnumName(status)); });
    SocialEvents::Get().Initialize([&] { done.push_back(SocialEvents::Get().IsInitialized() ? "social" : ""); });
    Messaging::Get().on_token.Add([&](const std::string& token) { done.push_back(token.empty() ? "" : "push"); });
    Messaging::Get().EnableTokenRegistration();
    Messaging::Get().RequestInstallationToken(true, [&](auto token) { done.push_back(token ? "token" : ""); });
  };
  start_all();
  Services::Clear();
  // Clear dropped the first round's answers, so each name may show up once, not twice.
  start_all();
  EXPECT_THAT(done, IsEmpty());
  RunFrames(2);
  EXPECT_THAT(done, ElementsAre("install", "Available", "social", "push", "token"));
}

TEST_F(ServicesTest, JournalEventsButNoSecrets) {
  TokenAttribution::Get().Track({.token = "too early"});
  DesignAnalytics::Get().Start("secret-1", "secret-2", "1.0");
  DesignAnalytics::Get().AddBusinessEvent(
      {.currency = "USD", .cents = 99, .receipt = "secret-3", .signature = "secret-4"});
  DesignAnalytics::Get().AddDesignEvent("Stage:Win", 0.1f);
  ProfileAnalytics::Get().Start("secret-5", "https://secret-6");
  InstallAttribution::Get().Start({.developer_key = "secret-7"}, {});
  TokenAttribution::Get().Start({.app_token = "secret-8"});
  TokenAttribution::Get().Track({.token = "secret-9"});
  AppAnalytics::Get().LogEvent("level_end", {{"level", 12}, {"won", true}, {"mode", "a\nb"}});

  // The event token goes in under a derived name, since the token itself must not appear in the
  // file; the one tracked before Start is absent.
  EXPECT_THAT(Journal::Events().EventNames(),
              ElementsAre("Stage:Win", TokenAttribution::JournalName("secret-9"), "level_end"));
  EXPECT_EQ(ToJsonText(Journal::Events().Read().back().values), R"({"level":12,"won":true,"mode":"a\nb"})");
  EXPECT_THAT(*ReadFile(Journal::Events().File()), Not(HasSubstr("secret")));
}

TEST_F(ServicesTest, AJournalStaysBoundedAndOutlivesATornLine) {
  const Journal journal = Journal::Events();
  for (int number = 0; number < 300; ++number) {
    // 300 entries of over 10,000 bytes make more than 3 MB, of which two files' worth at most may
    // stay.
    journal.Add("app", "event", std::to_string(number), {{"filler", std::string(10'000, 'x')}});
  }
  // Half an object without a line end, as an interrupted write would leave. The temporary stream
  // closes at once, so the bytes are there before the next Add.
  std::ofstream(journal.File(), std::ios::app) << R"({"time":"20)";
  journal.Add("app", "event", "last");

  size_t bytes = 0;
  for (const auto& file : std::filesystem::directory_iterator(journal.File().parent_path())) {
    bytes += file.file_size();
  }
  EXPECT_LE(bytes, 2 * Journal::kMaxFileBytes);
  const std::vector<std::string> names = journal.EventNames();
  ASSERT_GT(names.size(), 50u);
  EXPECT_THAT(std::vector(names.end() - 3, names.end()), ElementsAre("298", "299", "last"));
}

TEST_F(ServicesTest, ProfileAnalyticsTracksSessionsBetweenStartAndStop) {
  const auto start = [] {
    ProfileAnalytics::Get().Start("", "");
    ProfileAnalytics::Get().SetSharedPropertySource([] { return EventValues{{"coins", 5}, {"level", 1}}; });
    ProfileAnalytics::Get().EnableAutoTracking(ProfileAnalytics::kAppStart | ProfileAnalytics::kAppEnd |
                                               ProfileAnalytics::kAppInstall);
    RunFrames(2);
  };
  ProfileAnalytics::Get().Track("too early");
  start();
  Loop::SetPaused(true);
  RunFrames();
  Services::Clear();
  // Nothing is started at this point, so coming back adds no app_start; the one after app_end
  // comes from the second start, which reports no second app_install.
  Loop::SetPaused(false);
  start();
  ProfileAnalytics::Get().Track("login", {{"level", 2}});
  ProfileAnalytics::Get().Stop();
  ProfileAnalytics::Get().Track("too late");

  EXPECT_THAT(Journal::Events().EventNames("profile"),
              ElementsAre("app_install", "app_start", "app_end", "app_start", "login"));
  // The event's own level 2 wins over the shared level 1, and coins is filled in from the source.
  EXPECT_EQ(ToJsonText(Journal::Events().Read().back().values), R"({"coins":5,"level":2})");
}

TEST_F(ServicesTest, RemoteFlagsComeFromTheFileAndOutliveAFailedFetch) {
  EXPECT_THAT(FetchAndActivate(), Pair(true, false));
  RemoteFlagsFile::Set("Price", 12);
  RemoteFlagsFile::Set("Name", "a\"b");
  RemoteFlagsFile::Set("Table", ParseJson(R"({"rows": [1]})"));
  RemoteFlagsFile::Set("Gone", nullptr);
  EXPECT_THAT(FetchAndActivate(), Pair(true, true));
  // An unclosed bracket is not valid JSON, so the fetch fails and the four values activated before
  // stay in force.
  WriteFileAtomically(RemoteFlagsFile::Path(), "[");
  EXPECT_THAT(FetchAndActivate(), Pair(false, false));
  // Values come as text: a string without its quotes, a table as compact JSON and null as an empty
  // string.
  EXPECT_THAT(RemoteConfig::Get().ActiveValues().Values(), ElementsAre("12", "a\"b", R"({"rows":[1]})", ""));
}

TEST_F(ServicesTest, CrashReportsCarryBreadcrumbsAndContext) {
  CrashReporter& reporter = CrashReporter::Get();
  reporter.Start("", false);
  reporter.SetContextSource([] { return CrashReporter::Context{{"State", "Home"}}; });
  reporter.Write(CrashSeverity::Info, "opened the shop");
  reporter.Write(CrashSeverity::Error, "from the game");
  Log::Error("from the engine");
  Log::Error("from the engine");
  reporter.SetContextSource([]() -> CrashReporter::Context { throw std::runtime_error("no context"); });
  Log::Error("without context");

  const std::vector<JournalEntry> reports = Journal::Crashes().Read();
  // Info makes no report but a breadcrumb on later ones, and the repeated engine message counts
  // once. The game's, the engine's and the one without context make three, the last despite its
  // throwing source.
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_EQ(reports[0].name, "from the game");
  EXPECT_EQ(EventValueText(reports[1].values.At("breadcrumbs")), "opened the shop");
  EXPECT_EQ(EventValueText(reports[1].values.At("State")), "Home");
  EXPECT_THAT(TakeErrors(), Contains("from the game"));
}

TEST_F(ServicesTest, AnExceptionThatNothingCatchesIsReported) {
  // Opened before the death test starts its child, so that the child writes its report into the
  // folder this process reads.
  DataFolder::Path();
  CrashReporter::Get().Start("", false);
  const std::function<void()> fail = [] { throw std::runtime_error("the lamp fell"); };
  // An exception that leaves a noexcept function ends in std::terminate, before the test framework
  // can catch it.
  EXPECT_DEATH([&]() noexcept { fail(); }(), "");
  EXPECT_THAT(Journal::Crashes().Read(), ElementsAre(Field(&JournalEntry::name, HasSubstr("the lamp fell"))));
}

}  // namespace
}  // namespace lh
