/*
 * Boots the whole game in the test engine and checks that it reaches the title, or stops in a
 * controlled way when data or assets are damaged. A booting test calls Prepare first, then writes
 * the prefs and remote flags it wants found, and only then calls StartGame. Frames are run until a
 * condition holds, after which global managers, stored prefs and the event journal are inspected.
 * The last tests cover what happens on pause, quit and focus changes, and the order of deferred
 * actions.
 */
#include "framework/app/state.h"
#include "framework/message_center.h"
#include "framework/start_game.h"
#include "platform/assets/package.h"
#include "platform/core/format.h"
#include "platform/core/json.h"
#include "platform/core/wall_clock.h"
#include "platform/device/data_folder.h"
#include "platform/device/device.h"
#include "platform/device/launch_options.h"
#include "platform/net/http.h"
#include "platform/scene/loop.h"
#include "platform/scene/scene.h"
#include "platform/services/journal.h"
#include "platform/services/remote_config.h"
#include "platform/store/prefs.h"
#include "resources/bundles/game_bundle_manager.h"
#include "shell/analytics/fire_base_dimension.h"
#include "shell/analytics/ga.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/data/game_user_item_manager.h"
#include "shell/data/heart_manager.h"
#include "shell/data/local_user.h"
#include "shell/flags/cloud_flag.h"
#include "shell/windows/ui_login.h"
#include "shell/windows/ui_pre_game_tips.h"
#include "support/engine_test.h"
#include "support/taps.h"
#include "support/temp_folder.h"

namespace lh {
namespace {

// Prepare sets the wall clock to this, so end times computed from it agree with the clock the game
// reads.
const DateTime kNow(2026, 1, 31, 9);
constexpr GameItem kHammer = GameItem::ItemInGame_Hammer;

class BootTest : public EngineTest {
 protected:
  // Records that start-up should find must be written after this call, because applying the
  // options asks for fresh data.
  static void Prepare(const std::string& edition = "") {
    Device::SetFacts({});
    WallClock::Set(kNow);
    LaunchOptions options;
    options.edition = edition;
    options.Apply(LaunchOptions::DefaultData::Fresh);
  }

  // Polled from the first frames on, when there may be no window manager or no title window yet;
  // both count as not shown, as does a window in another state.
  static bool IsTitleShown() {
    const Ref<UIWindow> title = UIWindowManager::Instance ? UIWindowManager::Instance->Get("UILogin") : nullptr;
    return title && title->State == UIWindowState::Show;
  }

  // Gives false if the title has not come within ten seconds, so callers assert on the result.
  static bool Boot() {
    StartGame();
    return RunUntil(&IsTitleShown, 10);
  }
};

class EditionBootTest : public BootTest, public testing::WithParamInterface<std::tuple<int, bool>> {};

TEST_P(EditionBootTest, ReachesTheTitle) {
  const auto [edition, online] = GetParam();
  // Edition 0 goes by its own name and the others by number, so 2 becomes "Skin2"; the same index
  // picks the expected product name below.
  Prepare(edition == 0 ? "Starloft" : Format("Skin{0}", edition));
  Http::SetReachability(online ? Reachability::LocalNetwork : Reachability::None);

  ASSERT_TRUE(Boot());
  EXPECT_EQ(App::Name, AppSkin::At(edition).Pruduct_Name);
  // An implication: online, the flags must have loaded by the time the title shows, while offline
  // either state is accepted.
  EXPECT_TRUE(!online || CloudFlag::Instance().IsLoadFinished());
  RunSeconds(2);
  EXPECT_FALSE(Scene::Find("UIMainLoading"));
}

// The end of Range is exclusive, so editions run from 0 to kCount - 1, each once offline and once
// online.
INSTANTIATE_TEST_SUITE_P(OnlineOrNot, EditionBootTest,
                         testing::Combine(testing::Range(0, AppSkin::kCount), testing::Bool()));

constexpr const char* kRecords[] = {"UserItemData",
                                    "CountDownString",
                                    "PerDayItems",
                                    "UserIPData",
                                    "LocalBundleVersions",
                                    "ServerBundleVersions",
                                    "UpgradeBundleVersions",
                                    "ForceBundleVersions",
                                    "UpgradedBundleStructure",
                                    "UserLanguage",
                                    "RegDay",
                                    "FirebaseFlagBundleRequestSettingData",
                                    "FirebaseFlagCountrySettingData",
                                    "FirebaseFlagHeartRecoverCD",
                                    "FirebaseFlagPurchaseCampaignRoas",
                                    "FirebaseFlagCloudSwitchMenuMode_Android"};
// The first is cut-off JSON that cannot be parsed; the second parses but is an array with a null
// where a record would be an object, so it tests the reading of the fields.
constexpr const char* kRubbish[] = {"{\"values\": [rubbish", "[7, null]"};

class RubbishBootTest : public BootTest, public testing::WithParamInterface<std::tuple<const char*, const char*>> {};

// Spoils one record at a time among valid ones. The expected values differ only where the spoiled
// record is the one that held them: no items, or a full set of lives.
TEST_P(RubbishBootTest, LeavesTheOtherDataIntact) {
  const std::string key = std::get<0>(GetParam());
  const std::string rubbish = std::get<1>(GetParam());
  Prepare();
  Prefs::SetInt("UserCoin", 1234);
  Prefs::SetInt("UserMoney", 56);
  Prefs::SetString("UserItemData", R"({"m_normalItems": [{"Item": 3, "Count": 3}]})");
  // With 5000 seconds to go until all five lives are back, at 1800 seconds a life, three are still
  // missing (5000 / 1800 is 2.8, rounded up), which gives the 2 expected below.
  Prefs::SetString("CountDownString", fmt::format(R"({{"values": [{{"key": "GetFullHeartTime", "endTime": {}}}]}})",
                                                  (kNow + TimeSpan::FromSeconds(5000)).Ticks()));
  // Written last, so that it replaces the valid inventory or countdown record when the key is one
  // of those.
  Prefs::SetString(key, rubbish);
  // A key with the mirror's prefix is a stored copy of a remote flag, so the service gets the same
  // rubbish: FirebaseFlagHeartRecoverCD sets the remote flag HeartRecoverCD. Both the stored and
  // the fetched value are then bad.
  if (constexpr std::string_view kMirror = "FirebaseFlag"; key.starts_with(kMirror)) {
    RemoteFlagsFile::Set(key.substr(kMirror.size()), Json(rubbish));
  }

  ASSERT_TRUE(Boot()) << key;
  RunSeconds(2);

  EXPECT_EQ(LocalUser::Current().Coins, 1234);
  EXPECT_EQ(LocalUser::Current().Money, 56);
  EXPECT_EQ(GameUserItemManager::Instance->GetItemCount(kHammer), key == "UserItemData" ? 0 : 3);
  EXPECT_EQ(HeartManager::GetHeartCount(), key == "CountDownString" ? 5 : 2);
  EXPECT_LE(TakeErrors().size(), 2u) << key << " may be reported, but not again and again";
}

INSTANTIATE_TEST_SUITE_P(InOneRecord, RubbishBootTest,
                         testing::Combine(testing::ValuesIn(kRecords), testing::ValuesIn(kRubbish)));

class FailedLoadTest : public BootTest, public testing::WithParamInterface<const char*> {};

TEST_P(FailedLoadTest, TellsThePlayerAndQuits) {
  const TempFolder package;
  std::filesystem::copy(Package::Folder(), package.Path(), std::filesystem::copy_options::recursive);
  // The folder must be switched to the copy before the removal, because PathOf is asked for the
  // path afterwards; in the other order the file would vanish from the package that other tests
  // use.
  Package::SetFolder(package.Path());
  ASSERT_TRUE(std::filesystem::remove(Package::PathOf(GetParam())));
  Prepare();
  StartGame();

  ASSERT_TRUE(RunUntil([] { return UIPreGameTips::Instance()->IsShowing(); }));
  // The missing asset is expected to be reported, so these errors are taken without a check. The
  // frames that follow must still find usable player data.
  TakeErrors();
  RunFrames();
  EXPECT_EQ(LocalUser::Current().FixedChapter, 1);

  ASSERT_TRUE(Tap(UIPreGameTips::Instance()->transform->Find("ButtonCenter")));
  // Quitting is delayed: 0.3 seconds after the tap the game still runs, and within one more second
  // it must be on its way out.
  RunSeconds(0.3f);
  EXPECT_FALSE(Loop::IsQuitting());
  EXPECT_TRUE(RunUntil(&Loop::IsQuitting, 1));
}

INSTANTIATE_TEST_SUITE_P(BeforeOrAfterTheSettings, FailedLoadTest,
                         testing::Values("ui/ui_login", "datas/gamedatas", "ui/ui_prefab"));

TEST_F(BootTest, GoesOnAfterAForcedUpgradeFails) {
  Prepare();
  // The .invalid top-level domain is reserved and never resolves, so this download is bound to
  // fail.
  Prefs::SetString("ForceBundleVersions",
                   R"({"values": [{"bundle": "datas/stage", "hash128": "0123456789abcdef0123456789abcdef",
                                   "url": "http://lumenhall.invalid/gone"}]})");
  StartGame();

  ASSERT_TRUE(RunUntil(&IsTitleShown));
  TakeErrors();
  // Long enough for the download to be tried and given up while the title is up; the player must
  // not be shown a message about it.
  RunSeconds(30);
  EXPECT_THAT(Journal::Events().EventNames(), testing::Contains("Bundle:Upgrade_NoTips"));
  EXPECT_FALSE(UIPreGameTips::Instance()->IsShowing());
}

TEST_F(BootTest, StoresAWaitingInventoryChangeOnPauseAndQuit) {
  Prepare();
  ASSERT_TRUE(Boot());

  // No frame runs between the change and the pause, so the record can hold the 7 only if the
  // change or the pause itself stores it. The second change adds to the first, which makes 8 at
  // the quit.
  GameUserItemManager::Instance->AddItem(kHammer, 7, 0, "Test");
  App::Instance->Pause(true);
  EXPECT_THAT(Prefs::GetString("UserItemData"), testing::HasSubstr("\"Count\":7"));

  GameUserItemManager::Instance->AddItem(kHammer, 1, 0, "Test");
  App::Instance->Quit();
  EXPECT_THAT(Prefs::GetString("UserItemData"), testing::HasSubstr("\"Count\":8"));
}

TEST_F(BootTest, WhatWaitsInTheAnalyticsQueuesAtAQuitGoesToTheServicesAtOnce) {
  Prepare();
  ASSERT_TRUE(Boot());
  // Lets the events of start-up leave first, so that they do not mix with the backlog.
  RunSeconds(10);
  // A backlog that the queues would take seconds more to send, with the pass's season end last.
  for (int event = 0; event < 20; ++event) {
    GA::LogEvent("Backlog:" + std::to_string(event));
    FireBaseDimension::LogEvent("backlog_" + std::to_string(event));
  }
  GA::LogEvent("battlepass:paidlevelend:3");
  FireBaseDimension::LogEvent("battlepass_paidlevelend_lv3");
  RunSeconds(1.5f);
  const auto sent = [](const std::string& name) { return std::ranges::count(Journal::Events().EventNames(), name); };
  // If the last events had already left, the quit would prove nothing, so the test stops here in
  // that case.
  ASSERT_EQ(sent("battlepass:paidlevelend:3"), 0);
  ASSERT_EQ(sent("battlepass_paidlevelend_lv3"), 0);

  Loop::OnQuit().Raise();
  for (const char* name : {"battlepass:paidlevelend:3", "battlepass_paidlevelend_lv3", "Backlog:19", "backlog_19"}) {
    // Exactly one: the flush at the quit may neither lose an event nor send it twice.
    EXPECT_EQ(sent(name), 1) << name;
  }
}

TEST_F(BootTest, BroadcastsTheFocusAndDescribesTheMomentForCrashReports) {
  Prepare();
  StartGame();
  RunFrames();
  // The parameters are asked for before the game has entered a state, and must then still give a
  // text instead of failing.
  EXPECT_EQ(LumenhalleApp::RealInstance->SetBuglyExceptionParameters().At("State"), "Null");

  std::string heard;
  MessageCenter::Instance().AddListener(MessageName::ON_GAME_PAUSE, Action([&heard] { heard += "pause "; }));
  MessageCenter::Instance().AddListener(MessageName::ON_GAME_RESUME, Action([&heard] { heard += "resume"; }));
  Loop::SetFocused(false);
  Loop::SetFocused(true);
  EXPECT_EQ(heard, "pause resume");

  ASSERT_TRUE(RunUntil(&IsTitleShown));
  const auto context = LumenhalleApp::RealInstance->SetBuglyExceptionParameters();
  EXPECT_EQ(context.At("State"), "StartState");
  EXPECT_EQ(context.At("Chapter-RoomOrder"), "1-1");
}

TEST_F(BootTest, RunsDeferredActionsNewestFirstAndEachOnce) {
  // A separate object, not the booted game, so its list of actions starts empty.
  LumenhalleApp app;
  std::string ran;
  app.AddUnExpectFlow([&] { ran += "old "; });
  app.AddUnExpectFlow([&] {
    ran += "new ";
    // Added while its parent runs. The parent has to be off the list before it runs, since taking
    // off the newest entry afterwards would drop this one instead.
    app.AddUnExpectFlow([&] { ran += "nested "; });
  });

  app.ExecUpExceptFlow();
  EXPECT_EQ(ran, "new ");
  // The first call runs the nested action, the second the old one, and the third finds nothing
  // left and does nothing.
  for (int call = 0; call < 3; ++call) {
    app.ExecUpExceptFlow();
  }
  EXPECT_EQ(ran, "new nested old ");
}

}  // namespace
}  // namespace lh
