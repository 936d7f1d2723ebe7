/*
 * Runs the booted game through its states: title, home, level and back. A test sets flags and
 * stored values, asks the app for a state, waits until the loading window has come and gone, and
 * then looks at the state, its windows and the bundles fetched on the way. Flags are read when a
 * state is entered, so a test changes them between visits. The current stage, the player and the
 * scene roots are global and carry over from one state to the next.
 */
#include "bake/levels/level_compiler.h"
#include "framework/app/app.h"
#include "framework/app/app_loader.h"
#include "framework/start_game.h"
#include "home/map_state.h"
#include "home/ui_stage.h"
#include "home_ui/ui_get_more_heart.h"
#include "level/game_logic.h"
#include "platform/core/wall_clock.h"
#include "platform/input/input.h"
#include "platform/scene/loop.h"
#include "platform/scene/scene.h"
#include "platform/services/journal.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "resources/bundles/game_bundle_manager.h"
#include "shell/analytics/ga.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/data/global_vars.h"
#include "shell/data/heart_manager.h"
#include "shell/data/local_user.h"
#include "shell/states/game_state.h"
#include "shell/states/map_state_selector.h"
#include "shell/states/ml_state.h"
#include "shell/windows/ui_loading.h"
#include "shop/ads/ads_adapter.h"
#include "shop/volatile_gift/volatile_gift_manager.h"
#include "stage/stage_data.h"
#include "support/engine_test.h"
#include "support/taps.h"

namespace lh {
namespace {

/// A small board that the fill gives pieces and a move.
constexpr std::string_view kSmallLevel = R"(TotalStep 20
ColorCount 4
births Block
target Block red 10
grid
  ooooo
  ooooo
  ooooo
  ooooo)";

using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsSupersetOf;
using testing::Not;
using testing::StartsWith;
using testing::UnorderedElementsAre;

// Null both before the window manager exists and when there is no window of that name.
Ref<UIWindow> Window(std::string_view name) {
  return UIWindowManager::Instance ? UIWindowManager::Instance->Get(name) : nullptr;
}

bool IsShown(std::string_view name) {
  return Window(name) && Window(name)->State == UIWindowState::Show;
}

/// The real game, booted to its title.
class StatesTest : public EngineTest {
 protected:
  void SetUp() override {
    // The clock and the stored progress have to be in place before the game starts.
    WallClock::Set(DateTime(2026, 1, 31, 9));
    Prefs::SetString("FinishedFtue", "1,2,3,4,5,10,20,30");
    StartGame();
    ASSERT_TRUE(RunUntil([] { return IsShown("UILogin"); }));
    // Subscribed after the title is up, so the bundles of the boot are not recorded.
    GameBundleManager::OnBundleComplete.Add(
        {&m_listener, [this](const IBundleRequestState& request) { m_fetched.push_back(request.GetBundleName()); }});
  }

  static void SetFlag(const std::string& name, PrefValue value) { Prefs::Set("FirebaseFlag" + name, value); }

  // Fatal assertions need a void function, so the waiting is kept apart from Await, which returns
  // a value. A failure here ends this method, not its caller.
  static void AwaitCurtain() {
    // The window has to be seen first: right after a change it may not exist yet, and the next
    // wait would use a null reference.
    ASSERT_TRUE(RunUntil([] { return IsShown("UILoading"); }));
    ASSERT_TRUE(RunUntil([] { return Window("UILoading").As<UILoading>()->IsHide(); }));
    RunFrames();  // A hidden window is put away in the next frame.
    ASSERT_EQ(App::Flow(), App::AppFlow::StateNormal);
  }

  /// These return the bundles that were fetched.
  std::vector<std::string> Await() {
    // Drops what earlier visits fetched, so the list belongs to the change that has just been
    // asked for.
    m_fetched.clear();
    AwaitCurtain();
    return m_fetched;
  }

  std::vector<std::string> EnterHome() {
    App::Instance->ChangeState(MapStateSelector::GetMapState());
    return Await();
  }

  std::vector<std::string> EnterLevel() {
    GlobalVars::CurStageData = bake::CompileLevelText(kSmallLevel);
    // The record compiled from text gets the player's own stage number, so the level counts as the
    // one the player has reached.
    GlobalVars::CurStageData->StageNum = LocalUser::Current().AvailabeStage;
    App::Instance->ChangeState(std::make_shared<GameState>());
    return Await();
  }

  std::vector<std::string> ReloadLevel() {
    // Unlike EnterLevel, this sets no record, so the state has to use the current one or load the
    // stage of the player.
    App::Instance->ReloadState(std::make_shared<GameState>());
    return Await();
  }

 private:
  Tracked m_listener;
  std::vector<std::string> m_fetched;
};

TEST_F(StatesTest, PlayLeadsFromTheTitleToTheMenu) {
  SetFlag("CloudSwitchMenuMode_Android", 1);
  RunSeconds(1);
  ASSERT_TRUE(Tap(Window("UILogin")->Find<Node>("ButtonPlay")));
  EXPECT_THAT(Await(), IsSupersetOf({"ui/ui_menumode", "datas/stage", "ui/ui_story"}));

  EXPECT_EQ(App::Instance->CurentState()->ClassName(), "MenuState");
  EXPECT_FALSE(Window("UILogin"));
  EXPECT_TRUE(GlobalVars::sceneRoot->IsActive());
  EXPECT_FALSE(GlobalVars::matchRoot->IsActive());
  RunSeconds(1);
  const std::vector<Ref<Button>> levels = Window("UIMenuMode")->FindAll<Button>("Board/GridView/Content");
  // An empty list must stop the test here, before front() is called on it.
  ASSERT_FALSE(levels.empty());
  ASSERT_TRUE(Tap(levels.front()->GetNode()));
  EXPECT_TRUE(RunUntil([] { return IsShown("UIStage"); }));
}

TEST_F(StatesTest, TheSwitchChoosesTheHomeAtEveryEntry) {
  EXPECT_FALSE(MapStateSelector::IsMapState(nullptr));
  EXPECT_FALSE(MapStateSelector::IsMapState(App::Instance->CurentState()));
  // Without the flag the home is a MapState. With it the home is a MenuState, and IsMapState has
  // to accept both.
  EnterHome();
  EXPECT_TRUE(App::Instance->CurentState().As<MapState>());
  EXPECT_TRUE(MapStateSelector::IsMapState(App::Instance->CurentState()));
  EnterLevel();
  EXPECT_FALSE(MapStateSelector::IsMapState(App::Instance->CurentState()));

  SetFlag("CloudSwitchMenuMode_Android", 1);
  EnterHome();
  EXPECT_EQ(App::Instance->CurentState()->ClassName(), "MenuState");
  EXPECT_TRUE(MapStateSelector::IsMapState(App::Instance->CurentState()));
}

TEST_F(StatesTest, TheHomeAsksAnewAtEveryEntryWhichBundlesItNeeds) {
  // Stories are on for a new install; the characters' bundles follow them, and are not asked here.
  SetFlag("CloudSwitchStory", 0);
  VolatileGiftManager& gifts = *VolatileGiftManager::Instance;
  SetFlag("CloudSwitchVolatileGift", 1);
  // A blank text counts as no mail, and the French one is not meant for this player, so the mail
  // bundle is not needed yet.
  SetFlag("CloudMail_English", std::string(" "));
  SetFlag("CloudMail_French", std::string("Bonjour"));
  const std::vector<std::string> first = EnterHome();
  for (const char* bundle : {"npc/npc2", "ui/ui_mail", "ui/ui_volatilegift"}) {
    EXPECT_THAT(first, Not(Contains(bundle)));
  }

  // A package open every day, once the first entry has read the configuration.
  EnterLevel();
  gifts.config = std::make_shared<VolatileGiftManager::GiftPackageConfig>(
      FromJsonText<VolatileGiftManager::GiftPackageConfig>(R"({"package": [{"id": "Any", "openCondition": 1,
        "weeks": [0, 1, 2, 3, 4, 5, 6], "gifts": [{"id": "A", "price": 4.99}, {"id": "B", "price": 9.99}]}]})"));
  SetFlag("CloudMail_English", std::string("Hello"));
  // The list is exact: with a mail in the player's language and an open package, both bundles join
  // those of the home.
  EXPECT_THAT(EnterHome(), UnorderedElementsAre("ui/ui_element", "ui/ui_myhome", "ui/ui_chapter", "room/room1",
                                                "room/room1_initial", "ui/ui_mail", "ui/ui_volatilegift"));
  EXPECT_TRUE(gifts.m_isInitedNormalBundle);
  EXPECT_FALSE(gifts.m_isInitedChrismasBundle);

  EnterLevel();
  // Changes the loaded package in place; the next entry must then ask for the bundle of the other
  // kind.
  gifts.config->package.at(0).type = VolatileGiftManager::PackageType::Christmas;
  EXPECT_THAT(EnterHome(), Contains("ui/ui_christmasgift"));
  EXPECT_TRUE(gifts.m_isInitedChrismasBundle);
}

TEST_F(StatesTest, AdsStartAtTheFirstVisitThatAllowsThem) {
  GlobalVars::Ads = std::make_shared<AdsAdapter>();
  Prefs::SetInt("RemoveAD", 1);
  // With 99 the first visit starts no ads. Lowering the flag to 23 lets the next visit start them,
  // even though their removal has been bought.
  SetFlag("AdsInitAndroidLevel", 99);
  EnterHome();
  EXPECT_FALSE(GlobalVars::InitAds);
  EXPECT_TRUE(GlobalVars::Ads->HasBuyRemoveAds());

  EnterLevel();
  SetFlag("AdsInitAndroidLevel", 23);
  EnterHome();
  EXPECT_TRUE(GlobalVars::InitAds);
}

TEST_F(StatesTest, VisitsAreReportedAndTheDaysTakingsAreResetOnce) {
  LocalUser::Current().teamId = "owls";
  Prefs::SetFloat("TX_AD_RISE", 2);
  EnterHome();
  EXPECT_EQ(Prefs::GetFloat("TX_AD_RISE"), 0);
  // The second visit falls on the same day, so this value must survive it, while the 2 from before
  // the first visit was reset.
  Prefs::SetFloat("TX_AD_RISE", 3);
  EnterLevel();
  EnterHome();
  EXPECT_EQ(Prefs::GetFloat("TX_AD_RISE"), 3);

  // The visits were made before this, so their events are still queued; the 90 seconds give the
  // queue time to be sent.
  GA::SetActive(true);
  RunSeconds(90);
  std::vector<std::string> events = Journal::Events().EventNames("design");
  // Keeps the load times of the two states and the daily team event, which the team set above
  // makes possible, and drops everything else.
  std::erase_if(events, [](const std::string& name) {
    return name.find(":MapState:") == name.npos && name.find(":GameState:") == name.npos && !name.ends_with("DAU");
  });
  // The first load of each state has a name of its own, so the second visit home is a plain
  // LoadTime. The team event comes once for both visits.
  EXPECT_THAT(events, ElementsAre(StartsWith("FirstLoadTime:MapState:"), "Team_DAU",
                                  StartsWith("FirstLoadTime:GameState:"), StartsWith("LoadTime:MapState:")));
}

TEST_F(StatesTest, TheDevelopersKeyTogglesThePanelInDevelopModeOnly) {
  EnterHome();
  // The key does nothing outside develop mode. In it, the first press shows the panel and the
  // second hides it.
  for (const auto& [developMode, shown] : {std::pair{false, false}, {true, true}, {true, false}}) {
    App::developMode = developMode;
    Input::PressKey(Key::Q);
    RunSeconds(1);
    EXPECT_EQ(IsShown("UIDevelop"), shown);
  }
}

TEST_F(StatesTest, ALevelLivesUntilItIsReloadedOrLeft) {
  SetFlag("CloudSwitchMenuMode_Android", 1);
  EnterHome();
  EXPECT_THAT(EnterLevel(), IsSupersetOf({"ui/ui_game", "ui/ui_element", "ui/ui_addstepdraw"}));
  // The reference doesn't keep the object alive and turns false once it is destroyed, which is how
  // the end of a level is seen below.
  const Ref<GameLogic> first = GameLogic::Instance;
  const std::shared_ptr<StageData> record = GlobalVars::CurStageData;
  ASSERT_TRUE(first);
  EXPECT_TRUE(GlobalVars::matchRoot->IsActive());
  // The menu is only switched off during the level, not destroyed, and is shown again after it.
  EXPECT_FALSE(Window("UIMenuMode")->Activite());

  // A reload builds a new GameLogic but keeps the stage record and two of the three bundles. After
  // a visit home all three are fetched again.
  EXPECT_THAT(ReloadLevel(), ElementsAre("ui/ui_element"));
  const Ref<GameLogic> second = GameLogic::Instance;
  EXPECT_FALSE(first);
  EXPECT_TRUE(second);
  EXPECT_EQ(GlobalVars::CurStageData, record);

  EnterHome();
  EXPECT_FALSE(second);
  EXPECT_TRUE(IsShown("UIMenuMode"));
  EXPECT_THAT(EnterLevel(), UnorderedElementsAre("ui/ui_game", "ui/ui_element", "ui/ui_addstepdraw"));
}

TEST_F(StatesTest, AMissingStageStartsNoLevelAndLeadsBackHome) {
  constexpr int kMissingStage = 99999;
  SetFlag("CloudSwitchMenuMode_Android", 1);
  EnterHome();
  EnterLevel();
  // The cap has to cover the missing stage, or the last released one would be played in its place.
  GlobalVars::CurrentStageToRoomConfig.MaxStageCount = kMissingStage;
  LocalUser::Current().AvailabeStage = kMissingStage;
  ReloadLevel();
  EXPECT_EQ(GlobalVars::CurStageNum, kMissingStage);
  EXPECT_FALSE(GameLogic::Instance);

  ASSERT_TRUE(RunUntil([] { return IsShown("UIMessageBox"); }));
  ASSERT_TRUE(Tap(Window("UIMessageBox")->Find<Node>("ButtonCenter")));
  AwaitCurtain();
  EXPECT_TRUE(IsShown("UIMenuMode"));
  // Each also accepts an empty list, so this rules out other errors but doesn't demand this one.
  EXPECT_THAT(TakeErrors(), Each(HasSubstr("the stage 99999file is null")));
}

// Has no SetUp of its own, so the test can store the stage before it starts the game.
class DirectPlayTest : public EngineTest {};

TEST_F(DirectPlayTest, LoadsWithoutTheBootAndStartsNoLevelWithoutARecord) {
  Prefs::SetInt("AvailabeStage", 99999);
  StartGame();
  RunFrames();
  // Any other package would play the last released stage instead.
  for (const auto& loader : Scene::Each<AppLoader>()) {
    loader->DevelopPackage = true;
  }
  // Goes straight to the direct play state, so the hearts, which are checked below, have to be
  // loaded on this path too.
  LumenhalleApp::RealInstance->StartML();
  ASSERT_TRUE(RunUntil([] { return IsShown("UIMessageBox"); }));

  EXPECT_TRUE(App::Instance->CurentState().As<MLState>());
  EXPECT_TRUE(HeartManager::LoadedHeart);
  EXPECT_FALSE(GlobalVars::sceneRoot->IsActive());
  EXPECT_FALSE(GameLogic::Instance);
  EXPECT_THAT(TakeErrors(), Each(HasSubstr("the stage 99999file is null")));
}

// Starting the level anew from the hearts window would take a life in the level state, which refuses to be entered
// again: over the retry window the play button only goes back to it.
TEST_F(StatesTest, PlayInTheHeartsWindowOfALevelGoesBackToTheRetryWindow) {
  EnterHome();
  EnterLevel();
  StateUI& windows = App::Instance->CurentState()->UI;
  // Opens the stage window as a retry, and the hearts window then goes on top of it.
  windows.Get<UIStage>()->PopStageInfo(true);
  RunSeconds(1);
  windows.PopSub<UIGetMoreHeart>();
  RunSeconds(1);
  const int lives = HeartManager::GetHeartCount();
  ASSERT_TRUE(Tap(Window("UIGetMoreHeart")->Find<Node>("ButtonPlay")));
  RunSeconds(1);
  ASSERT_TRUE(windows.CurrentPop());
  // The hearts window has closed and the retry window beneath it is current again, with the level
  // state unchanged and no life taken.
  EXPECT_EQ(windows.CurrentPop()->Name, "UIStage");
  EXPECT_TRUE(windows.Get<UIStage>()->IsRetry());
  EXPECT_EQ(App::Instance->CurentState()->ClassName(), "GameState");
  EXPECT_EQ(HeartManager::GetHeartCount(), lives);
}

}  // namespace
}  // namespace lh
