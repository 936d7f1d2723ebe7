#include "shop/mediation/torvinex_adapter.h"
#include "framework/app/app.h"
#include "platform/device/settings.h"
#include "platform/scene/loop.h"
#include "platform/scene/time.h"
#include "platform/services/stand_in_card.h"
#include "resources/game_audio_manager.h"
#include "shell/analytics/debug_switch.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/data/global_vars.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "shell/time/timer.h"
#include "shop/ads/ads_play_setting.h"
#include "support/engine_test.h"
#include "support/music_state.h"
#include "support/taps.h"

namespace lh {
namespace {

using AdPlatform = TorvinexADS::AdPlatform;

constexpr const char* kVideoUnit = "0a1b2c3d4e5f6071";
constexpr const char* kInsertUnit = "8192a3b4c5d6e7f8";

/// The mediation adapter over the plug-in's stand-in, with two interstitial placements and one video placement.
class TorvinexAdapterTest : public EngineTest {
 protected:
  TorvinexAdapterTest() {
    // The settings and the placements have to be in place before `InitAdsAdapter` below, which
    // builds the adapter from them.
    Settings::Set("editions.ad_video_id", kVideoUnit);
    Settings::Set("editions.ad_insert_id", kInsertUnit);
    Settings::Set("ads.mediation", "2");
    LumenhalleApp::SettingData = std::make_shared<LumenhallSettingData>();
    for (const AdType type : {AdType::Insert, AdType::Video, AdType::Insert}) {
      auto unit = std::make_shared<AdsPlaySetting::AdLogicUnit>();
      unit->type = type;
      LumenhalleApp::SettingData->Record(adsPlaySetting).logicUnits.push_back(unit);
    }
    GlobalVars::InitAdsAdapter();
    GlobalVars::InitAds = true;
  }

  // The setting data is static and would otherwise reach into the next test.
  ~TorvinexAdapterTest() override { LumenhalleApp::SettingData.reset(); }

  static AdsAdapter& Adapter() { return *GlobalVars::Ads; }

  /// Starts the adapter, and runs until the plug-in has answered the start and the loads.
  static void Start() {
    Adapter().Init();
    RunFrames(3);
  }

  /// The player taps the card of the ad on screen, and the plug-in's messages arrive.
  static void Answer(const std::string& choice) {
    // A failed assertion leaves only this helper, and the calling test goes on, so later failures
    // there may stem from this one.
    ASSERT_THAT(StandInCard::Showing(), testing::SizeIs(1));
    ASSERT_TRUE(Tap(StandInCard::Showing().back()->Find("Button" + choice)));
    RunFrames(3);
  }

  /// Game time and the real-time clock move on together, as in the game.
  static void Wait(float seconds) {
    // The frames alone are not enough: the time an ad has been on screen is measured on the clock
    // of `Timer`.
    RunSeconds(seconds);
    Timer::Advance(seconds);
  }
};

TEST_F(TorvinexAdapterTest, TheSettingBuildsTheAdapterForItsPlatformWhichAnswersFromTheUnitsStates) {
  ASSERT_TRUE(dynamic_cast<TorvinexAdapter*>(GlobalVars::Ads.get()));
  EXPECT_EQ(GlobalVars::AdsPlatform.platform, AdPlatform::admob);
  Start();
  const TorvinexADS& bridge = *TorvinexADS::Instance();
  EXPECT_TRUE(bridge.HasInited(AdPlatform::admob));
  EXPECT_TRUE(Adapter().CanPlayVideo(kVideoUnit));
  // An empty id matches no unit, and a video's id does not count as an interstitial even though
  // that video is loaded.
  EXPECT_FALSE(Adapter().CanPlayVideo(""));
  EXPECT_TRUE(Adapter().IsInsertADReady(kInsertUnit));
  EXPECT_FALSE(Adapter().IsInsertADReady(kVideoUnit));
  EXPECT_FALSE(Adapter().GetNativeAdLoaded());
}

TEST_F(TorvinexAdapterTest, UnderTheAutomaticTesterNothingStarts) {
  DebugSwitch::Instance = Node::Create("Debug")->Add<DebugSwitch>();
  // The switch has to be set before `Start`, since the adapter looks at it when it starts. No
  // platform is registered then, so no ad can become ready.
  DebugSwitch::Instance->AutoTest = true;
  Start();
  EXPECT_FALSE(TorvinexADS::Instance()->GetSDK(AdPlatform::admob));
  EXPECT_FALSE(Adapter().CanPlayVideo(kVideoUnit));
}

// Watching pays after one second, while skipping pays nothing after one second but does pay after
// fifteen. The cases share one adapter, so each also shows that the close before it led to a fresh
// load.
TEST_F(TorvinexAdapterTest, AWatchedVideoPaysAndASkippedOnePaysOnlyAfterFifteenSecondsOnScreen) {
  struct Case {
    const char* choice;
    float secondsShown;
    bool paid;
  };
  const Case cases[] = {{"Watch", 1, true}, {"Skip", 1, false}, {"Skip", 15, true}};
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.choice) + " after " + std::to_string(c.secondsShown));
    ASSERT_TRUE(Adapter().CanPlayVideo(kVideoUnit));
    int paid = 0;
    Adapter().ShowVideo([&paid] { ++paid; }, kVideoUnit);
    RunFrames(2);
    EXPECT_TRUE(Loop::IsPaused()) << "the card pauses the game as an ad would";
    Wait(c.secondsShown);
    // Taken just before the tap, to prove that `LastTime` is stamped when the ad ends and not when
    // it appeared.
    const float shown = Time::Now();
    Answer(c.choice);
    EXPECT_EQ(paid, c.paid ? 1 : 0);
    EXPECT_GT(Adapter().LastTime(), shown);
    EXPECT_FALSE(Loop::IsPaused());
  }
}

TEST_F(TorvinexAdapterTest, TheMusicPausesOnlyForAnAdThatShowsAndPlaysAgainAtItsClose) {
  auto music = std::make_shared<MusicState>();
  GameAudioManager::Init(music);
  App::SetOpenMusic(true);
  MediationPlugin::Get().Script("load", "10006");
  Start();
  Adapter().ShowVideo({}, kVideoUnit);
  Adapter().ShowInsertAD(kInsertUnit, {});
  EXPECT_FALSE(music->paused) << "nothing was loaded, and nothing showed";

  MediationPlugin::Get().Script("load", "10002");
  // The new answer counts only from the next request, which follows a first failure after 4
  // seconds. Five seconds are therefore enough.
  RunUntil([] { return GlobalVars::Ads->CanPlayVideo(kVideoUnit); }, 5);
  for (const char* choice : {"Watch", "Skip"}) {
    Adapter().ShowVideo({}, kVideoUnit);
    // The music stops within the call, before the card's frames run.
    EXPECT_TRUE(music->paused) << choice;
    RunFrames(2);
    Answer(choice);
    EXPECT_FALSE(music->paused) << choice;
  }
  // Lets go of this test's music state, which later tests must not find in use.
  GameAudioManager::Init(nullptr);
}

TEST_F(TorvinexAdapterTest, AnInterstitialCallsBackAtItsCloseAndNothingShowsWhenNoneIsLoaded) {
  MediationPlugin::Get().Script("load", "10006");
  Start();
  int closed = 0;
  // The result is true although nothing shows, so it cannot be used to tell whether an ad
  // appeared.
  EXPECT_TRUE(Adapter().ShowInsertAD(kInsertUnit, [&closed] { ++closed; }));
  RunFrames(2);
  EXPECT_THAT(StandInCard::Showing(), testing::IsEmpty());

  MediationPlugin::Get().Script("load", "10002");
  RunUntil([] { return GlobalVars::Ads->IsInsertADReady(kInsertUnit); }, 5);
  EXPECT_TRUE(Adapter().ShowInsertAD(kInsertUnit, [&closed] { ++closed; }));
  RunFrames(2);
  Answer("Skip");
  // The count covers both requests: a callback from the one with nothing loaded would have made it
  // 2.
  EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace lh
