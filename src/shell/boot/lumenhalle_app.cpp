/*
 * Brings the game from launch to its first state and owns the managers made on the way. OnInit
 * starts the outside services, picks the language and begins loading the login bundle; its
 * completion leads to StartState, directly or after a forced content upgrade. InitApp loads
 * settings, configuration and purchases, and StartML replaces the loading screen with MLState. The
 * crash reporter may ask for the current context at any of these points, so that method copes with
 * parts that do not exist yet.
 */
#include "shell/boot/lumenhalle_app.h"

#include "board/game_area.h"
#include "cloud/cloud_login_manager.h"
#include "cloud/cloud_store.h"
#include "framework/app/state.h"
#include "framework/game_debug.h"
#include "framework/localization/localization_manager.h"
#include "framework/ui/screen_adaption.h"
#include "home_ui/ftue/ftue_manager.h"
#include "level/game_logic.h"
#include "platform/core/format.h"
#include "platform/device/device.h"
#include "platform/net/http.h"
#include "platform/scene/scene.h"
#include "platform/services/crash_reporter.h"
#include "platform/services/install_attribution.h"
#include "platform/services/social_events.h"
#include "resources/agile/agile_db.h"
#include "resources/bundles/game_bundle_manager.h"
#include "shell/analytics/debug_switch.h"
#include "shell/analytics/fire_base_dimension.h"
#include "shell/analytics/ga.h"
#include "shell/analytics/torvinex_tracker.h"
#include "shell/analytics/zuvaz_ozezadez_analytics.h"
#include "shell/data/db.h"
#include "shell/data/global_vars.h"
#include "shell/data/local_user.h"
#include "shell/flags/fire_base_flag.h"
#include "shell/servers/ip_detector.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "shell/states/ml_state.h"
#include "shell/states/start_state.h"
#include "shell/time/count_down_manager.h"
#include "shell/windows/ui_main_loading.h"
#include "shop/ads/ads_play_setting.h"
#include "shop/purchases/purchase_manager.h"
#include "stage/config/match_config.h"

namespace lh {
namespace {

constexpr int kMostCountedOpens = 10000;

// Any install state but Normal starts the count again at 1. The count then stops at the limit:
// 9999 becomes 10000, and 10000 stays.
void CountVersionOpen() {
  if (App::installState != App::InstallState::Normal) {
    GlobalVars::SetVersionOpenTimes(1);
    return;
  }
  const int opens = DB::GetInt("VersionOpenTimes");
  GlobalVars::SetVersionOpenTimes(opens < kMostCountedOpens ? opens + 1 : opens);
}

// The device's language serves both as the default when none is stored and as the fallback when
// the stored number is outside the enum, MaxCount itself included.
void ChooseLanguage() {
  const int of_device = static_cast<int>(LocalizationManager::ConvertLanguage(Device::Language()));
  const int stored = DB::GetInt("UserLanguage", of_device);
  const bool is_known = stored >= 0 && stored < static_cast<int>(GameLanguage::MaxCount);
  LocalizationManager::SetCurLanguage(static_cast<GameLanguage>(is_known ? stored : of_device));
  LocalizationManager::LoadLocal();
}

void StartSocialEvents() {
  if (SocialEvents::Get().IsInitialized()) {
    SocialEvents::Get().ActivateApp();
  } else if (DebugSwitch::InitFaceBook()) {
    // Activation has to wait for the initialization to finish, hence the callback.
    SocialEvents::Get().Initialize([] { SocialEvents::Get().ActivateApp(); });
  }
}

}  // namespace

LumenhalleApp::~LumenhalleApp() {
  // A manager may rely on those that were made before it.
  while (!m_managers.empty()) {
    // Popping from the back fixes the order, last made first destroyed, which destroying the
    // container as a whole need not follow.
    m_managers.pop_back();
  }
}

void LumenhalleApp::OnInit() {
  RealInstance = this;
  GameDebug::CloseLog = !DevelopMode();
  CountVersionOpen();
  // Must precede InitSDK, which starts attribution: its answer raises the event that this listener
  // waits for.
  ZuvazOzezadezAnalytics::AddOnLoadAFInstallDataListener();
  InitSDK();
  CloudFlag::SetInstance(std::make_unique<FireBaseFlag>());
  Name = Skin().Pruduct_Name;
  packageName = Skin().Package_Name;
  ChooseLanguage();
  DB::InitCoreResourcesSyncField({"UserCoin", "UserMoney", "ChristmasCoin"});
  Own<IpDetector>().GetUserIpInformation();
  InitGameBundleManager();
  StartGame();
  ZuvazOzezadezAnalytics::SetUser_AB(ABUser);
}

void LumenhalleApp::InitSDK() {
  GameDebug::Log("TXGame", "InitSDK");

  CrashReporter& crashes = CrashReporter::Get();
  crashes.Start(Skin().BuglyAppId, DevelopMode());
  crashes.SetContextSource({this, [this] { return SetBuglyExceptionParameters(); }});
  crashes.SetUserId(Device::Id());

  StartSocialEvents();

  const InstallAttribution::Config attribution{
      .developer_key = Skin().AppsFlyerKey, .app_id = {}, .debug = DevelopMode()};
  // The answer sets off the rest of analytics. Until LoadInstallData has led to GA becoming
  // active, design events such as the first funnel step wait in GA's queue.
  InstallAttribution::Get().Start(attribution, &TorvinexTracker::LoadInstallData);
}

void LumenhalleApp::StartGame() {
  TorvinexTracker::OnceStepTracker("GameStart");
  Own<UIMainLoading>().Init();
  GameBundleManager::LoadBundle(StartState::kLoginBundle, true)
      ->OnComplete({this, [this](const IBundleRequestState&) { OnLoginBundleLoaded(); }})
      ->Start();
}

void LumenhalleApp::OnLoginBundleLoaded() {
  ScreenAdaption::Instance().RefreshScreen();
  const Action enter_boot_state(this, [this] {
    // `StartML` may have come first.
    if (Flow() == AppFlow::None) {
      ChangeState(std::make_shared<StartState>());
    }
  });
  // An upgrade needs the network, so without a connection even a needed one is passed over and the
  // game starts with the content it has.
  if (!GameBundleManager::DetectForceUpgrade() || !Http::IsReachable()) {
    enter_boot_state();
    return;
  }
  // After a failure the game goes on with the content that it has.
  GameBundleManager::StartForceUpgrade(
      enter_boot_state, [enter_boot_state](const GameBundleManager::RequestStates&) { enter_boot_state(); });
  GA::LogEvent("Bundle:Upgrade_NoTips");
  FireBaseDimension::LogEvent("Bundle_Upgrade_NoTips");
}

// Later steps use earlier ones. The purchases are loaded before the analytics object is made,
// because that object subscribes to them and its shared properties read their totals.
void LumenhalleApp::InitApp() {
  SettingData = LumenhallSettingData::Load();
  MatchConfig = lh::MatchConfig::Load();
  AdsPlaySetting::Init();
  AgileDB::Load();
  GlobalVars::InitStageToRoomConfig();
  InitWindowManager();
  Own<CountDownManager>().Load();
  OwnAll<CloudStore, CloudLoginManager>();
  GlobalVars::RefreshCheckPlayTime();
  GameDebug::Log("TorvinexPlayTime", "Set play time success! On App Start");
  GlobalVars::InitAdsAdapter();
  PurchaseManager::Load();
  FtueManager::IsOpen = ModuleSwitch::Instance().Get("Ftue").IsActive();
  Own<ZuvazOzezadezAnalytics>();
}

// Expects the loading screen's object to be in the scene still, as the result of the search is
// used directly.
void LumenhalleApp::StartML() {
  Scene::Find("UIMainLoading")->Destroy();
  ChangeState(std::make_shared<MLState>());
}

// Runs one deferred action per call, newest first: after A and then B were deferred, the first
// call runs B and the next one A. With none waiting it does nothing.
void LumenhalleApp::ExecUpExceptFlow() {
  if (m_unExceptFlow.empty()) {
    return;
  }
  // Taken out first: the action may defer another, or call this again.
  const Action newest = std::move(m_unExceptFlow.back());
  m_unExceptFlow.pop_back();
  newest();
}

// The keys present show how far the game had got. Without a state there are just the four general
// entries, with State given as "Null".
OrderedMap<std::string, std::string> LumenhalleApp::SetBuglyExceptionParameters() const {
  OrderedMap<std::string, std::string> context;
  context["AppFrame"] = std::to_string(FrameCount);
  context["AppFlow"] = EnumName(Flow());
  context["Net"] = EnumName(Http::GetReachability());

  const Ref<State> state = CurentState();
  context["State"] = state ? state->ClassName() : "Null";
  if (!state) {
    return context;
  }
  context["StateFlow"] = EnumName(state->GetFlow());

  // InitSDK registers this method before InitApp makes the window manager, so a missing manager is
  // a normal case here.
  if (const Ref<UIWindow> pop = UIWindowManager::Instance ? UIWindowManager::Instance->CurrentPop() : nullptr) {
    context["PopWindow"] = Format("{0}-{1}", pop->Name, pop->Activite());
  }
  const LocalUser& user = LocalUser::Current();
  context["Stage"] = std::to_string(user.AvailabeStage);
  context["Chapter-RoomOrder"] = Format("{0}-{1}", user.CurrentChapter, user.CurrentRoomOrder);

  const auto& level = GameLogic::Instance;
  // The steps left are read only inside a level whose game area exists; elsewhere the entry is
  // absent.
  if (GlobalVars::IsInLevel() && level && level->gameArea) {
    context["GameFlow-LeftStep"] = Format("{0}-{1}", EnumName(level->m_gameFlow), level->gameArea->leftSteps);
  }
  return context;
}

}  // namespace lh
