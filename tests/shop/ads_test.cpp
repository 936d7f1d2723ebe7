#include <map>
#include <memory>
#include <string>

#include "framework/app/app.h"
#include "framework/app/device_info.h"
#include "platform/core/wall_clock.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/services/ad_service.h"
#include "platform/services/journal.h"
#include "platform/services/stand_in_card.h"
#include "resources/game_audio_manager.h"
#include "shell/analytics/fire_base_dimension.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/data/db.h"
#include "shell/data/global_vars.h"
#include "shell/data/local_user.h"
#include "shell/flags/cloud_flag.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "shell/time/count_down_manager.h"
#include "shell/time/timer.h"
#include "shop/ads/ads_play_setting.h"
#include "shop/ads/applovin_adapter.h"
#include "support/engine_test.h"
#include "support/music_state.h"
#include "support/taps.h"

namespace lh {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using ShowResult = AdsPlaySetting::ShowResult;
using Unit = AdsPlaySetting::AdLogicUnit;

/// Remote flags set by the test.
class TestFlags final : public CloudFlagInterface {
 public:
  // Holds a reference and not a copy, so a flag the test writes later is seen by the next read.
  explicit TestFlags(std::map<std::string, std::string>& values) : m_values(values) {}

  int GetIntFlag(std::string_view key, int defaultValue) const override {
    const auto found = m_values.find(std::string(key));
    // `std::stoi` throws on text that is not a number, so a flag read as an integer needs a
    // numeric value such as "10".
    return found != m_values.end() ? std::stoi(found->second) : defaultValue;
  }
  std::string GetStringFlag(std::string_view key) const override {
    const auto found = m_values.find(std::string(key));
    return found != m_values.end() ? found->second : std::string();
  }
  // Does nothing and never calls the action: the flags count as loaded from the start, as
  // `IsLoadFinished` says.
  void LoadServerFlag(std::string_view, Action) override {}
  void SetLoadCondition(Callback<bool()>) override {}
  bool IsActive() const override { return true; }
  bool IsLoadFinished() const override { return true; }
  void Update() override {}

 private:
  std::map<std::string, std::string>& m_values;
};

// Only the type and the placement are set. The other limits keep their defaults, which do not
// restrict a video, so a test adds just the one it is about.
Unit Video(std::string logicPoint) {
  return {.type = AdType::Video, .logicPoint = std::move(logicPoint)};
}

Unit Insert(std::string logicPoint) {
  return {.type = AdType::Insert, .logicPoint = std::move(logicPoint)};
}

/// The ad rules and the adapter the game uses, over the stand-in ad service, with ads switched on and the kit
/// started and loaded. The engine clock stands well past the common gap of interstitials.
class AdsTest : public EngineTest {
 protected:
  // Longer than the 600 s an interstitial has to wait after a start or after the previous one.
  static constexpr float kPastCommonGap = 700;

  AdsTest() {
    WallClock::Set(DateTime(2026, 1, 31, 9));
    auto settings = std::make_shared<LumenhallSettingData>();
    settings->moduleSwitch["Ads"] = {.cloudKey = "Ads", .state = true};
    LumenhalleApp::SettingData = settings;
    CloudFlag::SetInstance(std::make_unique<TestFlags>(m_flags));
    // Enough memory to keep the low-memory cool-down of interstitials out of the other tests; 1024
    // brings it in.
    DeviceInfo::Instance().systemMemorySize = 4096;
    LocalUser::Current().AvailabeStage = 50;
    App::LT = 5;
    m_countDowns = std::make_unique<CountDownManager>();
    m_countDowns->Load();
  }

  ~AdsTest() override {
    // These statics outlive the fixture. They are cleared in the destructor's body, which runs
    // before `m_countDowns` and the other members are destroyed.
    GlobalVars::Ads.reset();
    GlobalVars::InitAds = false;
  }

  /// The rules, as a start of the game reads them.
  void Start(std::vector<Unit> units) {
    m_units = std::move(units);
    Restart();
  }

  /// Another process on the same data: the counters and cool-downs stay, engine time starts again.
  void Restart() {
    AdsPlaySetting rules;
    for (const Unit& unit : m_units) {
      // Each run gets copies, because the rules may change a unit, as they do with `watchCD` on a
      // low-memory device; `m_units` stays as the test wrote it.
      rules.logicUnits.push_back(std::make_shared<Unit>(unit));
    }
    AdsPlaySetting::ResetRun();
    AdsPlaySetting::Init(std::move(rules));
    // Saving first carries the countdowns over. The old manager is destroyed before the new one is
    // made, since a plain assignment would have both alive for a moment.
    m_countDowns->Save();
    m_countDowns.reset();
    m_countDowns = std::make_unique<CountDownManager>();
    m_countDowns->Load();
    GlobalVars::InitAds = true;
    GlobalVars::InitAdsAdapter();
    GlobalVars::Ads->Init();
    RunFrames(3);
  }

  // Moves the clock of the common gap and of `Pause`. The cool-downs from `watchCD` do not follow
  // it; they need `PassWallClock`.
  static void PassEngineTime(float seconds) { RunSeconds(seconds); }

  /// On the game clock, as the game's frame hook moves it.
  static void PassGameTime(float seconds) {
    Timer::Advance(seconds);
    // `Advance` only moves the clock; the update then runs the timers that are due, and the frames
    // let a load started by them arrive.
    Timer::Update();
    RunFrames(3);
  }

  /// The same placement asked again and again, one call after the other.
  std::string ShowTimes(const std::string& logicPoint, int times) {
    std::string results;
    for (int time = 0; time < times; ++time) {
      // A refused call adds an empty string but still gets its separator, so two shown ads and one
      // refusal read "sd|sd|".
      results += (time > 0 ? "|" : "") + Show(logicPoint);
    }
    return results;
  }

  void PassWallClock(int seconds) {
    WallClock::Advance(TimeSpan::FromSeconds(seconds));
    // The countdowns are brought up to date at once, so a state can be asked for without running a
    // frame.
    m_countDowns->Update();
  }

  /// Taps the answer on the stand-in's card; false when no card asks.
  static bool Answer(const std::string& answer) {
    // The card added last is the one answered. Its buttons are found by name, so the answer has to
    // be "Watch", "Skip" or "Fail".
    const std::vector<Ref<Node>> cards = StandInCard::Showing();
    return !cards.empty() && Tap(cards.back()->Find("Button" + answer));
  }

  /// Shows the placement's ad, answered so; the letters of what came back: "s" shown, "d" done.
  std::string Show(const std::string& logicPoint, const std::string& answer = "Watch") {
    std::string calls;
    const bool shown = GlobalVars::Ads->ShowAds(logicPoint, [&calls] { calls += "d"; });
    // The card is looked for after one frame. If the ad was refused there is none, and the result
    // stays "".
    RunFrames(1);
    if (Answer(answer)) {
      RunFrames(3);
    }
    m_countDowns->Update();
    // Put together only after the frames, so a callback that comes later than the tap still
    // counts. "s" alone means that the ad was shown but not earned.
    return (shown ? "s" : "") + calls;
  }

  std::map<std::string, std::string> m_flags;
  std::vector<Unit> m_units;
  std::unique_ptr<CountDownManager> m_countDowns;
};

TEST_F(AdsTest, CapsCountWatchedAdsAndEndWithTheirPeriod) {
  Unit perDay = Video("Daily");
  perDay.perDayCount = 2;
  Unit perOpen = Video("Spin");
  perOpen.perOpenCount = 1;
  Unit perStage = Video("AddStep");
  perStage.perStageCount = 1;
  Start({perDay, perOpen, perStage, Video("VideoTest")});

  EXPECT_EQ(ShowTimes("Daily", 3), "sd|sd|");
  EXPECT_EQ(ShowTimes("Spin", 2), "sd|");
  EXPECT_EQ(ShowTimes("AddStep", 2), "sd|");
  EXPECT_EQ(ShowTimes("VideoTest", 3), "sd|sd|sd");
  EXPECT_EQ(AdsPlaySetting::GetState("Daily"), ShowResult::CountErr);

  // Each cap ends with its own period: a new stage frees only the stage cap, a restart the cap per
  // opening, and the day cap, being stored, needs `RefreshPerDay`.
  AdsPlaySetting::RefreshPerStage();
  EXPECT_EQ(AdsPlaySetting::GetState("AddStep"), ShowResult::Success);
  EXPECT_EQ(AdsPlaySetting::GetState("Spin"), ShowResult::CountErr);
  Restart();
  EXPECT_EQ(AdsPlaySetting::GetState("Spin"), ShowResult::Success);
  EXPECT_EQ(AdsPlaySetting::GetState("Daily"), ShowResult::CountErr);
  AdsPlaySetting::RefreshPerDay();
  EXPECT_EQ(AdsPlaySetting::GetState("Daily"), ShowResult::Success);
}

TEST_F(AdsTest, StageBoundsAndTheFirstLifetimeDay) {
  struct Case {
    int stageStart;
    int stageEnd;
    int stage;
    ShowResult expected;
  };
  // The start is included, the end is not, and 0 leaves that side open: with 5 and 8, stages 5 to
  // 7 pass, while 4 and 8 are refused.
  const Case cases[] = {
      {10, 0, 9, ShowResult::StageErr},  {10, 0, 10, ShowResult::Success}, {0, 20, 19, ShowResult::Success},
      {0, 20, 20, ShowResult::StageErr}, {5, 8, 7, ShowResult::Success},   {5, 8, 8, ShowResult::StageErr},
      {5, 8, 4, ShowResult::StageErr},   {0, 0, 1, ShowResult::Success},
  };
  for (const Case& c : cases) {
    Unit unit = Video("GameWin");
    unit.stageStart = c.stageStart;
    unit.stageEnd = c.stageEnd;
    Start({unit});
    LocalUser::Current().AvailabeStage = c.stage;
    EXPECT_EQ(AdsPlaySetting::GetState("GameWin"), c.expected) << c.stageStart << ".." << c.stageEnd << " " << c.stage;
  }

  Unit late = Video("UnlockFurniture");
  // The placement opens on lifetime day 3 itself. Before that the answer is `CountErr`, the same
  // as for a used-up cap.
  late.lt = 3;
  Start({late});
  App::LT = 2;
  EXPECT_EQ(AdsPlaySetting::GetState("UnlockFurniture"), ShowResult::CountErr);
  App::LT = 3;
  EXPECT_EQ(AdsPlaySetting::GetState("UnlockFurniture"), ShowResult::Success);
}

TEST_F(AdsTest, SpacingRefusesTheNextCallsAndANewStartClearsIt) {
  Unit spaced = Video("ItemHelp");
  spaced.showSpace = 2;
  Start({spaced});

  EXPECT_EQ(Show("ItemHelp"), "sd");
  // The refused calls are themselves counted: with a space of 2, two calls are turned down and the
  // third shows. That show sets the space back to 2, as the next line checks.
  EXPECT_EQ(ShowTimes("ItemHelp", 3), "||sd");
  EXPECT_EQ(AdsPlaySetting::GetAdPlayData("ItemHelp").space, 2);
  // Two calls would still have to be refused here, but the space belongs to the run and is gone
  // after the restart.
  Restart();
  EXPECT_EQ(Show("ItemHelp"), "sd");
}

TEST_F(AdsTest, InterstitialsKeepTwiceTheCommonGapInEngineTimeAndMayBePaused) {
  Start({Insert("InsertTest"), Video("VideoTest")});
  EXPECT_EQ(AdsPlaySetting::GetState("InsertTest"), ShowResult::CDErr) << "a run's first interstitial waits 600 s";
  PassEngineTime(kPastCommonGap);
  EXPECT_EQ(Show("InsertTest"), "sd");

  PassEngineTime(500);
  EXPECT_EQ(AdsPlaySetting::GetState("InsertTest"), ShowResult::CDErr);
  // 500 + 101 = 601 s since the last interstitial, just past the 600 s.
  PassEngineTime(101);
  EXPECT_EQ(AdsPlaySetting::GetState("InsertTest"), ShowResult::Success);

  // A pause holds back interstitials only; the video placement still answers `Success`.
  AdsPlaySetting::Pause(300);
  EXPECT_EQ(AdsPlaySetting::GetState("InsertTest"), ShowResult::CDErr);
  EXPECT_EQ(AdsPlaySetting::GetState("VideoTest"), ShowResult::Success);
  PassEngineTime(301);
  EXPECT_EQ(AdsPlaySetting::GetState("InsertTest"), ShowResult::Success);

  // The gap is twice the flag's value, so 10 means 20 s, and 21 s after the restart are enough.
  // The flag is set before the restart so that the new run reads it.
  m_flags["ADS_I_GCD"] = "10";
  Restart();
  PassEngineTime(21);
  EXPECT_EQ(AdsPlaySetting::GetState("InsertTest"), ShowResult::Success) << "the gap starts again with each run";
}

TEST_F(AdsTest, WatchCoolDownsAreStoredCountdownsThatSurviveARestart) {
  Unit cooled = Video("AddHeart");
  cooled.watchCD = 600;
  Start({cooled});

  EXPECT_EQ(Show("AddHeart", "Skip"), "s") << "an unearned video starts no cool-down";
  EXPECT_EQ(Show("AddHeart"), "sd");
  EXPECT_EQ(AdsPlaySetting::GetState("AddHeart"), ShowResult::CDErr);
  // The whole 600 s are still to run, so the new manager must have read the countdown back from
  // storage. 599 s are too few, and 2 more end it.
  Restart();
  PassWallClock(599);
  EXPECT_EQ(AdsPlaySetting::GetState("AddHeart"), ShowResult::CDErr);
  PassWallClock(2);
  EXPECT_EQ(AdsPlaySetting::GetState("AddHeart"), ShowResult::Success);
}

TEST_F(AdsTest, ARemoteUnitReplacesTheShippedOneUnderThePlacementsOwnName) {
  Unit shipped = Video("GameWin");
  // Shows which unit is in force: under this cap the second show below would be refused.
  shipped.perDayCount = 1;
  // A remote unit's own name may hold a "_", which no countdown may: it counts and cools under the placement's.
  m_flags["GameWin"] = R"({"type": 2, "logicPoint": "Game_Win", "watchCD": 60})";
  m_flags["AddStep"] = "{not a unit";
  Start({shipped, Video("AddStep")});

  EXPECT_EQ(Show("GameWin"), "sd");
  EXPECT_EQ(AdsPlaySetting::GetState("GameWin"), ShowResult::CDErr);
  PassWallClock(61);
  EXPECT_EQ(Show("GameWin"), "sd") << "the remote unit has no day cap";

  // A flag that cannot be parsed leaves the shipped unit in force and logs one error. `TakeErrors`
  // removes it from the log, so the later empty list proves that showing the ad did not parse the
  // flag again.
  EXPECT_EQ(AdsPlaySetting::GetUnit("AddStep")->type, AdType::Video);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("remote ad unit AddStep cannot be read")));
  EXPECT_EQ(Show("AddStep"), "sd");
  EXPECT_THAT(TakeErrors(), ElementsAre()) << "read once a run";
}

TEST_F(AdsTest, OnALowMemoryDeviceInterstitialsCoolDownTenMinutes) {
  // Has to come before `Start`, so that the units are set up for a small device.
  DeviceInfo::Instance().systemMemorySize = 1024;
  Start({Insert("InsertTest"), Video("VideoTest")});
  const std::shared_ptr<Unit> insert = AdsPlaySetting::GetUnit("InsertTest");
  EXPECT_EQ(insert->watchCD, 600);
  EXPECT_EQ(AdsPlaySetting::GetUnit("VideoTest")->watchCD, 0);

  PassEngineTime(kPastCommonGap);
  EXPECT_EQ(Show("InsertTest"), "sd");
  // The common gap is over by now, so the refusal can only come from the unit's own cool-down,
  // which follows the wall clock and not engine time.
  PassEngineTime(kPastCommonGap);
  EXPECT_EQ(AdsPlaySetting::GetState("InsertTest"), ShowResult::CDErr);
  PassWallClock(601);
  EXPECT_EQ(AdsPlaySetting::GetState("InsertTest"), ShowResult::Success);
}

TEST_F(AdsTest, UnreadableStoredCountersAreLoggedAndStartEmpty) {
  Unit perDay = Video("Daily");
  perDay.perDayCount = 1;
  // Stored before `Start`, which reads the counters back. They begin at zero after the error, and
  // the next ad watched writes readable data over the broken text.
  DB::SetString(AdsPlaySetting::kPlayDatasKey, "[broken");
  Start({perDay});
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("stored ad counters cannot be read")));
  EXPECT_EQ(ShowTimes("Daily", 2), "sd|");
  EXPECT_THAT(DB::GetString(AdsPlaySetting::kPlayDatasKey), HasSubstr(R"("perDayPlayCount":1)"));
}

TEST_F(AdsTest, WhatTheStandInAnswersReachesThePlacement) {
  Start({Video("VideoTest"), Insert("InsertTest")});
  PassEngineTime(kPastCommonGap);

  EXPECT_EQ(Show("InsertTest", "Skip"), "sd") << "a closed interstitial is done, watched or not";
  EXPECT_EQ(Show("VideoTest", "Watch"), "sd");
  EXPECT_EQ(Show("VideoTest", "Skip"), "s");
  EXPECT_EQ(Show("VideoTest", "Fail"), "s");
  // Three videos were shown, but only the watched one counts; the interstitial counts although it
  // was skipped.
  EXPECT_EQ(DB::GetInt("ADS_V_COUNT"), 1);
  EXPECT_EQ(DB::GetInt("ADS_I_COUNT"), 1);
  // Only the watched video has earned anything so far, 0.06. The watched interstitial below adds
  // as much again and makes it 0.12.
  EXPECT_FLOAT_EQ(DB::GetFloat(ApplovinAdapter::kRevenueTotalKey), 0.06f);

  PassEngineTime(kPastCommonGap);
  EXPECT_EQ(Show("InsertTest", "Watch"), "sd");
  EXPECT_FLOAT_EQ(DB::GetFloat(ApplovinAdapter::kRevenueTotalKey), 0.12f);
  EXPECT_FLOAT_EQ(DB::GetFloat(ApplovinAdapter::kRevenueKey), 0) << "0.12 was reported, and the step starts again";
}

TEST_F(AdsTest, TheMusicPlaysAgainWhateverBecameOfTheAd) {
  auto music = std::make_shared<MusicState>();
  GameAudioManager::Init(music);
  App::SetOpenMusic(true);
  Start({Video("VideoTest"), Insert("InsertTest")});
  for (const char* answer : {"Watch", "Skip", "Fail"}) {
    GlobalVars::Ads->ShowAds("VideoTest", {});
    // The music stops within this call, before any frame has run, and starts again with the tap on
    // the card.
    EXPECT_TRUE(music->paused) << answer;
    RunFrames(1);
    ASSERT_TRUE(Answer(answer));
    EXPECT_FALSE(music->paused) << answer;
    // Lets the ad finish and the next video load before the following answer is tried.
    RunFrames(3);
  }
  PassEngineTime(kPastCommonGap);
  EXPECT_EQ(Show("InsertTest", "Fail"), "s");
  EXPECT_FALSE(music->paused);

  AdService::StandInScript().failLoads = true;
  // Uses up the loaded video behind the adapter's back. As loads now fail, no other takes its
  // place, and `ShowVideo` below finds nothing to show.
  AdService::Get().Show(AdService::Format::Rewarded, GlobalVars::AdsPlatform.videoId);
  RunFrames(1);
  ASSERT_TRUE(Answer("Skip"));
  RunFrames(3);
  GlobalVars::Ads->ShowVideo({}, "");
  EXPECT_FALSE(music->paused) << "no video was loaded, and none showed";
  // The audio manager outlives this test, so the test's music state is taken out of it again.
  GameAudioManager::Init(nullptr);
}

// Lists the consent entries in the order the journal holds them, one for each start of the kit.
std::vector<std::string> ConsentsGiven() {
  std::vector<std::string> consents;
  for (const JournalEntry& entry : Journal::Events().Read()) {
    if (entry.service == "ads" && entry.kind == "consent") {
      consents.push_back(entry.name);
    }
  }
  return consents;
}

TEST_F(AdsTest, ConsentIsGivenUnlessItMustBeAskedAndWasNotYet) {
  Start({Video("VideoTest")});
  AdService::StandInScript().consent = AdService::ConsentDialogState::Applies;
  Restart();
  DB::SetInt("AdsGdpr", 1);
  Restart();
  // The first start has no duty to ask and gives consent. Once the dialog applies and "AdsGdpr" is
  // not set, consent is refused; with it set to 1 the third start gives it.
  EXPECT_THAT(ConsentsGiven(), ElementsAre("given", "refused", "given"));
  EXPECT_EQ(Show("VideoTest"), "sd") << "videos show either way";
}

TEST_F(AdsTest, APaidImpressionIsReportedWithThePlayersCountry) {
  AdService::StandInScript().country = "FR";
  FireBaseDimension::state = DependencyStatus::Available;
  Start({Video("VideoTest")});
  EXPECT_EQ(Show("VideoTest"), "sd");
  // The revenue event is looked for only after `FireBaseDimension` has been driven by hand through
  // 60 of the longest steps that time allows.
  for (int frame = 0; frame < 60; ++frame) {
    Time::Advance(Time::kLongestDelta);
    FireBaseDimension::Update();
  }
  std::vector<std::string> revenues;
  for (const JournalEntry& entry : Journal::Events().Read()) {
    if (entry.service == "app" && entry.name == "txad_revenue") {
      revenues.push_back(EventValueText(entry.values.At("Country")) + " " + EventValueText(entry.values.At("Revenue")));
    }
  }
  EXPECT_THAT(revenues, ElementsAre("FR 0.06"));
}

TEST_F(AdsTest, FailedLoadsShowNothingAndAreRetriedWithAGrowingWait) {
  AdService::StandInScript().failLoads = true;
  Start({Video("VideoTest")});
  EXPECT_EQ(AdsPlaySetting::GetState("VideoTest"), ShowResult::NoAds);
  EXPECT_EQ(Show("VideoTest"), "");

  AdService::StandInScript().failLoads = false;
  // The retry runs on the game clock, so the wait is the first delay and a little more; engine
  // frames alone would not bring it on.
  PassGameTime(ApplovinAdapter::RetryDelay(1) + 0.1f);
  EXPECT_EQ(Show("VideoTest"), "sd");
  // The wait doubles with each failure, 2 to the power of 3 being 8, and stops growing at 64, so
  // the ninth is not 512.
  EXPECT_EQ(ApplovinAdapter::RetryDelay(3), 8);
  EXPECT_EQ(ApplovinAdapter::RetryDelay(9), 64);
}

TEST_F(AdsTest, RemovedAdsStopInterstitialsButNotVideos) {
  Start({Video("VideoTest"), Insert("InsertTest")});
  PassEngineTime(kPastCommonGap);
  GlobalVars::Ads->SetHasBuyRemoveAds(true);
  EXPECT_EQ(Show("InsertTest"), "");
  EXPECT_EQ(Show("VideoTest"), "sd");
  EXPECT_EQ(DB::GetInt("RemoveAD"), 1);
  EXPECT_EQ(LocalUser::Current().RemoveADS, 1);

  DB::SetLong("RemoveADbyAD", (GlobalVars::TimeNow() - TimeSpan::FromHours(48)).Ticks());
  // The purchase mark is cleared first; otherwise `HasBuyRemoveAds` would be true whatever the
  // stored time says. `Init` then reads that time again: it holds for less than 48 hours, so 47
  // hours still count.
  GlobalVars::Ads->SetHasBuyRemoveAds(false);
  GlobalVars::Ads->Init();
  EXPECT_FALSE(GlobalVars::Ads->HasBuyRemoveAds()) << "exactly 48 hours old";
  DB::SetLong("RemoveADbyAD", (GlobalVars::TimeNow() - TimeSpan::FromHours(47)).Ticks());
  GlobalVars::Ads->Init();
  EXPECT_TRUE(GlobalVars::Ads->HasBuyRemoveAds());
}

}  // namespace
}  // namespace lh
