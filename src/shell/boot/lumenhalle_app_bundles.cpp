// How the application starts the bundle manager, and answers its events.

#include "framework/app/state.h"
#include "framework/game_debug.h"
#include "framework/localization/localization_manager.h"
#include "platform/scene/loop.h"
#include "resources/bundles/game_bundle_manager.h"
#include "shell/analytics/fire_base_dimension.h"
#include "shell/analytics/ga.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/data/local_user.h"
#include "shell/servers/bundle_request_setting_data.h"
#include "shell/servers/ip_detector.h"
#include "shell/time/timer.h"
#include "shell/windows/ui_main_loading.h"
#include "shell/windows/ui_message_box.h"
#include "shell/windows/ui_pre_game_tips.h"

namespace lh {
namespace {

using UpgradeResult = GameBundleManager::UpgradeResult;

// Both ways of quitting in `QuitSoon` wait this long, in seconds.
constexpr float kSecondsBeforeQuit = 0.5f;
constexpr std::string_view kLogTag = "GameBundleManager";

// Only a hot upgrade counts. A hot upgrade of "datas/stage" gives true, while a remote load of the
// same bundle gives false, as does a hot upgrade of any other bundle but "datas/gamedatas".
bool ReplacesLevelData(const IBundleRequestState& request) {
  const std::string& bundle = request.GetBundleName();
  return request.GetState() == BundleRequestState::HotUpgrade &&
         (bundle == "datas/stage" || bundle == "datas/gamedatas");
}

// `VersionNoMatch` and `NetError` send nothing. Every other result goes to both services, with the
// local bundle version as a user property.
void ReportUpgrade(UpgradeResult result) {
  if (result == UpgradeResult::VersionNoMatch || result == UpgradeResult::NetError) {
    return;
  }
  GA::LogEvent("Bundle_NeedUpgrade");
  FireBaseDimension::LogEvent("Bundle:NeedUpgrade");
  FireBaseDimension::SetUserProperty("BundleVersion", std::to_string(GameBundleManager::LocalBundleVersionNum()));
}

// Progress of loads and hot upgrades is dropped here. The window is tested as well, since progress
// can arrive while no loading window exists.
void ShowUpgradeProgress(const IBundleRequestState& request, float progress) {
  if (request.GetState() == BundleRequestState::ForceUpgrade && UIMainLoading::Instance()) {
    UIMainLoading::Instance()->SetProcess(progress);
  }
}

/// Somebody waits for a load; upgrades and downloads ahead of time can be done without.
bool IsLoad(const std::shared_ptr<IBundleRequestState>& request) {
  const BundleRequestState state = request->GetState();
  return state == BundleRequestState::CacheLoad || state == BundleRequestState::Local ||
         state == BundleRequestState::RemoteLoad;
}

/// So that the next start shows a room whose content is known to be here.
void PinPreviousRoom() {
  LocalUser& user = LocalUser::Current();
  // Both numbers must be at least 1, or neither is used: chapter 3 with room order 0 pins room 1
  // of chapter 1, not a mixture of the two.
  if (user.LastChapter >= 1 && user.LastRoomOrder >= 1) {
    user.SetFixedChapterRoomOrder(user.LastChapter, user.LastRoomOrder);
  } else {
    user.SetFixedChapterRoomOrder(1, 1);
  }
}

// Waits as a coroutine and does not touch `Timer`, so it ends even while `OnUpdate` returns early.
Routine QuitOnEngineClock() {
  co_await Wait::Seconds(kSecondsBeforeQuit);
  Loop::Quit();
}

// `OnUpdate` moves the timer on only once `SettingData` is set, so the same test picks the clock
// here. A delay given to `Timer` before that would not run down, and the button would seem dead.
void QuitSoon() {
  // The game's timer stands still until the settings have loaded, which they may never do.
  if (LumenhalleApp::SettingData) {
    Timer::AddDelayFunc(kSecondsBeforeQuit, &Loop::Quit);
  } else {
    App::StartCoroutineWork(QuitOnEngineClock());
  }
}

// A template, so that the state's message box and the tips window can share the text and the
// button without a common base. Each must offer these setters as a chain that ends in
// `ShowMessage`.
template <class MessageBox>
void ShowDownloadFailure(MessageBox& box) {
  box.SetTitle(LocalizationManager::GetLocalizationStr("UIMessageBox_FailConnectServerTitle"))
      .SetTips(LocalizationManager::GetLocalizationStr("UI_fail_downloading"))
      .SetCenterButton(&QuitSoon, LocalizationManager::GetLocalizationStr("UI_Btn_OK"))
      .ShowMessage();
}

// One failed load in the batch is enough to go on: a failed hot upgrade together with a failed
// `Local` request shows the message, but the hot upgrade alone does not. An empty batch also ends
// here.
void OnErrorHappen(const GameBundleManager::RequestStates& failed) {
  if (std::ranges::none_of(failed, IsLoad)) {
    return;
  }
  // Done before any window is considered, because the message's button ends the game. It also
  // happens when a message is already up and no new one is shown.
  PinPreviousRoom();
  // Once the tips window is unloaded, the current state's message box takes its place. Either way
  // a window that is already showing is left alone, so a row of failures does not replace the text
  // and button that the player is looking at.
  if (UIPreGameTips::Unloaded) {
    StateUI& ui = App::Instance->CurentState()->UI;
    if (!ui.IsActive<UIMessageBox>()) {
      ShowDownloadFailure(*ui.Get<UIMessageBox>());
    }
  } else if (!UIPreGameTips::Instance()->IsShowing()) {
    ShowDownloadFailure(*UIPreGameTips::Instance());
  }
}

}  // namespace

void LumenhalleApp::InitGameBundleManager() {
  // The player's country decides the order of the servers: one best address, and the others as
  // backups.
  const auto servers = BundleRequestSettingData::GetBestCDN(IpDetector::GetCountryCode());
  GameBundleManager::Init(BundleServerType(), servers.bestCdnUrl, servers.backupCdnUrls);

  // The flag is only ever raised here. If "datas/stage" is upgraded and an ordinary bundle
  // completes next, `|=` keeps the true that a plain assignment would lose.
  GameBundleManager::OnBundleComplete.Add(
      {this, [this](const IBundleRequestState& request) { NeedReloadStageBundle |= ReplacesLevelData(request); }});
  GameBundleManager::OnErrorHappen.Add({this, &OnErrorHappen});
  // Downloads never wait for the player's consent.
  GameBundleManager::OnBeforeDownload.Add({this, [](const IBundleRequestState&, Action go_on) { go_on(); }});
  GameBundleManager::OnGetUpgradeResult.Add({this, &ReportUpgrade});
  GameBundleManager::OnBundleProgressChange.Add({this, &ShowUpgradeProgress});
  // The two completion events are only logged; the reload of the levels hangs on
  // `OnBundleComplete` above.
  GameBundleManager::OnHotUpgradeComplete.Add({this, [] { GameDebug::Log(kLogTag, "HotUpgradeComplete"); }});
  GameBundleManager::OnForceUpgradeComplete.Add({this, [] { GameDebug::Log(kLogTag, "ForceUpgradeComplete"); }});
}

}  // namespace lh
