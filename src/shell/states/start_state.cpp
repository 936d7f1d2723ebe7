/*
 * Takes the game from the boot's loading bar to the title. The common bundles are subscribed and
 * loaded; the arrival of the game data initialises the application and starts a separate load of
 * the language bundle. Loading ends when the bundles are in and, in menu mode, when the remote
 * flags have come or the wait for them has run out. OnLoadComplete then makes the feature
 * managers, swaps the bar for the title, and starts the cloud login and the analytics. Leaving the
 * state destroys the title and unloads its bundle.
 */
#include "shell/states/start_state.h"

#include "cloud/cloud_login_manager.h"
#include "cloud/lumenhall_sync_adapter.h"
#include "events/notice/ui_notice.h"
#include "framework/localization/localization_manager.h"
#include "home/chapter_manager.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/services/token_attribution.h"
#include "resources/bundles/game_bundle_manager.h"
#include "resources/game_audio_manager.h"
#include "shell/analytics/fire_base_dimension.h"
#include "shell/analytics/ga.h"
#include "shell/analytics/torvinex_tracker.h"
#include "shell/analytics/zuvaz_ozezadez_analytics.h"
#include "shell/boot/feature_managers.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/data/db.h"
#include "shell/data/global_vars.h"
#include "shell/data/local_user.h"
#include "shell/flags/cloud_flag.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "shell/states/state_steps.h"
#include "shell/windows/ui_loading.h"
#include "shell/windows/ui_login.h"
#include "shell/windows/ui_main_loading.h"
#include "shell/windows/ui_mask.h"

namespace lh {
namespace {

constexpr float kLeastLoadSeconds = 0.5f;
/// Without a network the flags never come; the stored ones will do then.
constexpr float kLongestFlagWaitSeconds = 3;

constexpr const char* kGameDataBundle = "datas/gamedatas";
constexpr const char* kBundles[] = {"effect/shader",        "effect/game_animation", kGameDataBundle,
                                    "ui/ui_common",         "audio/game_sound",      "audio/game_music",
                                    "language/lang_number", "ui/ui_loading",         "ui/ui_prefab"};

// The sound and login events are each held back by a daily check under a key of their own, so one
// does not use up the other. The first-login event depends on the install state instead.
void ReportLogin() {
  if (App::StartPerDayLogic("GameSound")) {
    GA::LogEvent(App::OpenSFX() ? "Sound:Login:Open" : "Sound:Login:Close");
    GA::LogEvent(App::OpenMusic() ? "Music:Login:Open" : "Music:Login:Close");
  }
  if (App::StartPerDayLogic("FirebaseLogin")) {
    FireBaseDimension::LogEvent(FireBaseDimension::Login);
  }
  if (App::installState == App::InstallState::Install) {
    FireBaseDimension::LogEvent("FirstLogin");
  }
}

}  // namespace

void StartState::OnFirstLoadStart() {
  StateSteps::FindSceneRoots();
  GlobalVars::cameraUI = Scene::Find("UICamera")->Get<Camera>();
  SubscribeBundles();
  LoadSubscribeBundles();
  SetMinLoadTime(kLeastLoadSeconds);
  // Replaces the plain end of loading with a check that can also wait for the flags.
  SetLoadingFinishedCondition({this, &StartState::IsMenuModeComplete});
}

void StartState::SubscribeBundles() {
  for (const char* bundle : kBundles) {
    SubscribeBundle(bundle, true);
  }
}

void StartState::OnLoadingUpdate() {
  // While the progress is still zero, the bar keeps what it already shows.
  if (const float progress = GameBundleManager::GetProgress(BundleRequestState::Local); progress > 0) {
    UIMainLoading::Instance()->SetProcess(progress);
  }
}

void StartState::OnSubscribeBundleLoaded(const std::string& bundle, int, int) {
  if (bundle == kGameDataBundle) {
    LumenhalleApp::RealInstance->InitApp();
    // The language bundle is missing from kBundles because the language is settled only here,
    // after InitApp.
    LoadLanguage();
  }
}

void StartState::LoadLanguage() {
  LocalizationManager::FixCurLanguage(LumenhalleApp::SettingData->OpenMoreLocalization);
  const auto use_language = [this](const IBundleRequestState& request) {
    LocalizationManager::Load();
    // This bundle is requested outside the subscriptions, so its start and its end are reported to
    // the state's counters by hand. The texts are loaded before it is counted, so that they are in
    // place when the state sees it as done.
    CountLoaded(request);
  };
  GameBundleManager::LoadBundle(LocalizationManager::GetLanguageBundle(LocalizationManager::CurLanguage()), true)
      ->OnStart({this, [this](const IBundleRequestState& request) { CountPreLoad(request); }})
      ->OnComplete({this, use_language})
      ->Start();
}

bool StartState::IsMenuModeComplete() {
  if (!IsBundleLoadComplete()) {
    return false;
  }
  // The menu is the first screen to read the flags, so it should get this run's.
  if (!ModuleSwitch::Instance().Get("MenuMode_Android").IsActive() || CloudFlag::Instance().IsLoadFinished()) {
    return true;
  }
  // The clock starts at the first check after the bundles are in, not at the start of the state,
  // and is set just once. If that check falls at 10 seconds, the deadline is 13: a check at 12.9
  // still waits, and one at 13 lets the state go on without the flags.
  if (!m_flagDeadline) {
    m_flagDeadline = Time::Now() + kLongestFlagWaitSeconds;
  }
  return Time::Now() >= *m_flagDeadline;
}

void StartState::OnLoadComplete() {
  LumenhalleApp& app = *LumenhalleApp::RealInstance;
  UnLoadAfterChangeState();
  ChapterManager::LoadRoomSettingData();
  app.Own<LumenhallSyncAdapter>();
  TorvinexTracker::OnceStepTracker("StartState");
  StateSteps::LogLoadTime(*this, "StartState");
  // Fills the bar before ShowTitle has it hidden, wherever the last progress update left it.
  UIMainLoading::Instance()->SetProcess(1);

  MakeFeatureManagers(app);
  UIWindowManager::Instance->SetUIMask(UIWindowManager::Instance->Get<UIMask>());
  ShowTitle();
  GameAudioManager::AutoPlayMusic();

  CloudSyncManager::Instance->SetSyncLocalObject(LocalUser::Current());
  CloudLoginManager::Instance->AutoLogin();
  app.RefreshAppLanuchInfo();

  // The curtain belongs to no state, since it covers the changes between them.
  UIWindowManager::Instance->Create<UILoading>();
  LocalUser::Current().LogStageSection();
  UILoading::TrackValue = DB::GetInt("TorvinexTrackValue");

  ReportLogin();
  InitAdjust();
  ZuvazOzezadezAnalytics::OnLogin();
}

void StartState::ShowTitle() {
  // Both branches are converted to the base window because the two login classes give the
  // conditional no common type.
  const Ref<UIWindow> title =
      GlobalVars::IsUseUILoginB() ? Ref<UIWindow>(UI.Create<UILoginB>()) : Ref<UIWindow>(UI.Create<UILogin>());
  const Action on_shown(this, &StartState::OnTitleShown);
  // The title exists from now on but is shown only when the bar has gone. That can be after this
  // method has returned, so the lambda holds its own copies of the window and the action.
  UIMainLoading::Instance()->HideLoadingProcess(
      {title, [title, on_shown] { UIWindowManager::Instance->Show(title, on_shown); }});
}

void StartState::OnTitleShown() {
  // The boot's loading window is kept until the title is on screen, so the change leaves no gap
  // between them.
  UIMainLoading::Instance()->Destroy();
  UI.Get<UINotice>()->TryShow();
}

void StartState::InitAdjust() {
  const std::string& token = App::Skin().AdjustKey_AppToken;
  if (ModuleSwitch::Instance().Get("Adjust").IsActive() && !token.empty()) {
    TokenAttribution::Get().Start({.app_token = token});
  }
}

void StartState::OnUnLoad() {
  // Relies on IsUseUILoginB giving the same answer as in ShowTitle, since it picks which of the
  // two windows to destroy.
  if (GlobalVars::IsUseUILoginB()) {
    UI.Destory<UILoginB>();
  } else {
    UI.Destory<UILogin>();
  }
  // The application loaded this bundle, so it is not among this state's subscriptions and is
  // unloaded by name, after the window is destroyed.
  GameBundleManager::UnLoad(kLoginBundle);
}

}  // namespace lh
