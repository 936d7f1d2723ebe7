/*
 * Plug-in messages are handed to the bridge as text, and the tests check the calls that the bridge
 * makes in return and the state of its ad units. A message reads platform, ad type (2 for video, 0
 * for interstitial), event code, unit and network. The codes take a unit through its life: 10002
 * loaded, 10004 on screen, 10007 rewarded, 10005 closed, 10006 failed to load. A close or a failed
 * load leads to a new load request, so recorded calls must be taken before the next step is
 * checked.
 */
#include "platform/scene/time.h"
#include "platform/store/prefs.h"
#include "shell/data/db.h"
#include "shell/flags/cloud_flag.h"
#include "shell/flags/fire_base_flag.h"
#include "shell/time/timer.h"
#include "shop/mediation/mediation_test.h"

namespace lh {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using BridgeUnitsTest = MediationTest;
using AdPlatform = TorvinexADS::AdPlatform;

// The fifteen seconds are inclusive: 14.9 pays nothing and 15 pays. A reward pays at 3 seconds
// too, but only if the video was seen to play, so the last case pays nothing.
TEST_F(BridgeUnitsTest, AVideoPaysAtItsCloseIfRewardedOrFifteenSecondsOnScreen) {
  struct Case {
    const char* name;
    bool played;
    float seconds;
    bool rewarded;
    bool paid;
  };
  const Case cases[] = {
      {"closed at 14.9 s", true, 14.9f, false, false},
      {"closed at 15 s", true, 15, false, true},
      {"rewarded and closed at 3 s", true, 3, true, true},
      {"rewarded, never seen to play", false, 3, true, false},
  };
  StartLoaded();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each pass ends with the unit closed and requesting again, so it has to be loaded anew before
    // it can show.
    Bridge().AdCallback("admob|2|10002|v1|Net");
    int paid = 0;
    Bridge().ShowVideoAd("v1", [&paid] { ++paid; });
    EXPECT_THAT(plugin.TakeCalls(), ElementsAre("ShowRewardVideo admob v1"));
    if (c.played) {
      Bridge().AdCallback("admob|2|10004|v1|Net");
    }
    // Time on screen is measured on this clock, so no frames need to run.
    Timer::Advance(c.seconds);
    if (c.rewarded) {
      Bridge().AdCallback("admob|2|10007|v1|Net");
    }
    Bridge().AdCallback("admob|2|10005|v1|Net");
    EXPECT_EQ(paid, c.paid ? 1 : 0);
    EXPECT_EQ(StateOf(AdPlatform::admob, AdType::Video, "v1"), AdState::Requesting);
    EXPECT_THAT(plugin.TakeCalls(), ElementsAre("LoadVideo admob v1"));
    // A second close never pays again.
    Bridge().AdCallback("admob|2|10005|v1|Net");
    EXPECT_EQ(paid, c.paid ? 1 : 0);
    // Drops whatever the second close caused, because the next case expects the show call alone.
    plugin.TakeCalls();
  }
}

TEST_F(BridgeUnitsTest, AnInterstitialCallsBackOnceAtItsClose) {
  StartLoaded();
  int closed = 0;
  Bridge().ShowInterstitialAd("i1", [&closed] { ++closed; });
  EXPECT_THAT(plugin.TakeCalls(), ElementsAre("ShowInterstitial admob i1"));
  Bridge().AdCallback("admob|0|10005|i1|Net");
  Bridge().AdCallback("admob|0|10005|i1|Net");
  EXPECT_EQ(closed, 1);
}

// The start was answered but no load was, so the unit is still requesting and both show requests
// must end without a plug-in call.
TEST_F(BridgeUnitsTest, NothingShowsFromAUnitThatIsNotLoaded) {
  Start();
  Bridge().InitCallback("admob|10000");
  plugin.TakeCalls();
  int paid = 0;
  Bridge().ShowVideoAd("v1", [&paid] { ++paid; });
  Bridge().ShowInterstitialAd("", [&paid] { ++paid; });
  EXPECT_THAT(plugin.TakeCalls(), IsEmpty());
  EXPECT_FALSE(Bridge().FindState(AdType::Video, AdState::Loaded, "v1"));
  EXPECT_TRUE(Bridge().FindState(AdType::Video, AdState::Requesting, "v1"));
}

TEST_F(BridgeUnitsTest, TheFirstPlatformByPriorityWithTheUnitLoadedShowsIt) {
  // The saved order outranks the order of registration: applovin is registered first below, yet
  // admob shows the video once both have it loaded.
  DB::SetString("Torvinex_AdsPriority", "admob-applovin");
  Start({AdPlatform::applovin, AdPlatform::admob});
  Bridge().AdCallback("applovin|2|10002|v1|Net");
  EXPECT_EQ(Bridge().GetWorkingPlatform(AdType::Video, "v1"), AdPlatform::applovin);
  Bridge().AdCallback("admob|2|10002|v1|Net");
  Bridge().ShowVideoAd("v1", {});
  EXPECT_THAT(plugin.TakeCalls(), ElementsAre("ShowRewardVideo admob v1"));

  // A platform that failed to start is skipped, though its unit stays loaded.
  Bridge().InitCallback("admob|10001");
  EXPECT_EQ(Bridge().GetWorkingPlatform(AdType::Video, "v1"), AdPlatform::applovin);
}

// The wait grows fourfold with each failure: 4, 16, 64, 256 and 1024 seconds, which add up to 4,
// 20, 84, 340 and 1364. The sixth failure in a row gets no further request and leaves the unit in
// `Error`.
TEST_F(BridgeUnitsTest, FailedLoadsAreAskedAgainFiveTimesOnTheFrameClock) {
  Start();
  Bridge().InitCallback("admob|10000");
  plugin.TakeCalls();
  const float start = Time::Now();
  std::vector<int> reloads;
  for (int failure = 0; failure < 6; ++failure) {
    Bridge().AdCallback("admob|2|10006|v1|Net");
    // The limit has to exceed the longest wait of 1024 seconds, or the fifth request would be
    // missed. After the sixth failure it runs out, and the loop ends.
    if (!RunUntil([&] { return !plugin.calls.empty(); }, 1100)) {
      break;
    }
    EXPECT_THAT(plugin.TakeCalls(), ElementsAre("LoadVideo admob v1"));
    // A request goes out on a frame, slightly off the whole second, hence the rounding.
    reloads.push_back(static_cast<int>(std::lround(Time::Now() - start)));
  }
  EXPECT_THAT(reloads, ElementsAre(4, 20, 84, 340, 1364));
  EXPECT_EQ(StateOf(AdPlatform::admob, AdType::Video, "v1"), AdState::Error);

  // A new start asks again, and a load resets the count.
  Bridge().InitCallback("admob|10000");
  Bridge().AdCallback("admob|2|10002|v1|Net");
  Bridge().AdCallback("admob|2|10006|v1|Net");
  plugin.TakeCalls();
  // With the count reset, the wait is 4 seconds again: nothing at 3.9, one request by 4.1.
  RunSeconds(3.9f);
  EXPECT_THAT(plugin.TakeCalls(), IsEmpty());
  RunSeconds(0.2f);
  EXPECT_THAT(plugin.TakeCalls(), ElementsAre("LoadVideo admob v1"));
}

TEST_F(BridgeUnitsTest, ARemoteSwitchKeepsOneTypeFromLoading) {
  CloudFlag::SetInstance(std::make_unique<FireBaseFlag>());
  Prefs::SetInt("FirebaseFlagADS_Video_Open", 0);
  Start();
  Bridge().InitCallback("admob|10000");
  EXPECT_THAT(plugin.TakeCalls(), ElementsAre("LoadInterstitial admob i1"));
}

TEST_F(BridgeUnitsTest, ClicksAreCountedAndTheFirstIsDated) {
  StartLoaded();
  Bridge().AdCallback("admob|0|10003|i1|Net");
  EXPECT_EQ(DB::GetInt(TorvinexADS::ClickAD), 0);
  EXPECT_NE(DB::GetLong("FirstClickTime"), 0);
  const int64_t first = DB::GetLong("FirstClickTime");
  // Time passes before the second click, so that a date written again would not equal the first by
  // chance.
  RunSeconds(2);
  Bridge().AdCallback("admob|2|10003|v1|Net");
  EXPECT_EQ(DB::GetInt(TorvinexADS::ClickAD), 1);
  EXPECT_EQ(DB::GetInt("FireBaseAdClick"), 3);
  EXPECT_EQ(DB::GetLong("FirstClickTime"), first);
  // A click alone does not use up the unit.
  EXPECT_EQ(StateOf(AdPlatform::admob, AdType::Video, "v1"), AdState::Loaded);
}

}  // namespace
}  // namespace lh
