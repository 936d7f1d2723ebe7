// How the application ties the window manager to the tutorial, the home and the analytics.

#include "framework/app/state.h"
#include "home/map/map_manager.h"
#include "home/map_pop_manager.h"
#include "home/ui_stage.h"
#include "home/windows/ui_my_chapter.h"
#include "home_ui/ftue/ftue_manager.h"
#include "home_ui/ftue/ui_ftue.h"
#include "home_ui/hud_manager.h"
#include "level/game_logic.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"
#include "shell/analytics/fire_base_dimension.h"
#include "shell/analytics/ga.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/data/global_vars.h"
#include "shell/data/local_user.h"
#include "shell/game_pop_manager.h"
#include "shell/states/map_state_selector.h"
#include "shell/states/start_state.h"
#include "shell/windows/ui_message_box.h"
#include "shell/windows/ui_waiting.h"

namespace lh {
namespace {

// Compared with the window's `Name` letter for letter, so an entry must keep the window's own
// spelling, as in "UISupriseChest".
constexpr std::string_view kAlwaysReported[] = {"UIGetMoreHeart", "UILuckyDraw",    "UIAddStep", "UIShop",
                                                "UIGiveUp",       "UISupriseChest", "UIGameWin"};
// These names are looked up first and go through `MapPopManager::LogEventToday`.
constexpr std::string_view kReportedOnceADay[] = {"UIDailyReward", "UILevelTreasure", "UISettingSail",
                                                  "UIRocketAssisted"};

// The first rule that fits decides. A once-a-day window is reported unless `LogEventToday` returns
// true. The level's start window is reported on a retry only, and putting its name in
// `kAlwaysReported` would change nothing, since its test returns first. Any other window needs an
// entry in that list.
bool IsShowingReported(Ref<UIWindow> window) {
  if (std::ranges::count(kReportedOnceADay, window->Name) > 0) {
    return !MapPopManager::LogEventToday(window);
  }
  if (const auto* level_start = dynamic_cast<const UIStage*>(window.Get())) {
    return level_start->isRetry;
  }
  return std::ranges::count(kAlwaysReported, window->Name) > 0;
}

// The two services get different spellings of one event: for the shop they are "Show_UIShop" and
// "Show:UIShop".
void ReportShowing(Ref<UIWindow> window) {
  if (IsShowingReported(window)) {
    FireBaseDimension::LogEvent("Show_" + window->Name);
    GA::LogEvent("Show:" + window->Name);
  }
}

// Pop-ups that are due come before the home itself. With two of them waiting, the first is shown,
// its closing leads back here through `OnClosePopWindow` and shows the second, and only the
// closing after that brings back the panel and the map's normal mode.
void ContinueAtHome() {
  if (MapPopManager::NeedPopWindowInMap(false)) {
    MapPopManager::PopWindowInMap();
  } else {
    HudManager::Show();
    MapManager::ChangeMode(MapMode::Normal);
  }
}

// True while the level's screen is up but its game has not started. The instance is tested before
// its flow is read.
bool IsBetweenLevels() {
  return GlobalVars::IsInLevel() && GameLogic::Instance &&
         GameLogic::Instance->m_gameFlow == TGameFlow::EGameState_UnStart;
}

}  // namespace

void LumenhalleApp::InitWindowManager() {
  // `Own` keeps the manager in `m_managers`, so this reference stays valid after the method
  // returns.
  UIWindowManager& windows = Own<UIWindowManager>();
  // The scene must already hold "UI" and "UICamera"; the camera's object is used without a test.
  windows.InitLayer(Scene::Find("UI"));
  windows.SetCamera(Scene::Find("UICamera")->Get<Camera>());
  windows.OnWindowStateChange.Add(this, &LumenhalleApp::OnWindowStageChange);
  // The back key and the click check are assigned, not added, because each needs one yes or no
  // answer. The other three events only inform, so further listeners may join them.
  windows.OnShowWindowBackKey = {this, &LumenhalleApp::OnShowWindowBackKey};
  windows.OnClosePopWindow.Add(this, &LumenhalleApp::OnClosePopWindow);
  windows.OnPopWindow.Add(this, &LumenhalleApp::OnPopWindow);
  windows.OnClickValidate = {this, &LumenhalleApp::OnClickValidate};
  UIWindowManager::DefaultClickSound = "sound_button1";
}

// Drives the tutorial in two steps for each direction. `Showing` and `Hiding` prepare it with the
// window's name and the player's place, and `Show` and `Hide` start it once the movement is over.
// Both steps must use the same trigger type, or the start would not match what was prepared.
void LumenhalleApp::OnWindowStageChange(Ref<UIWindow> window) {
  if (!CurentState()) {
    return;
  }
  FtueManager& tutorial = *FtueManager::Instance;
  const LocalUser& user = LocalUser::Current();
  switch (window->State) {
    case UIWindowState::Showing:
      tutorial.Prepare().ShowUI(window->Name).Stage(user.AvailabeStage).Trigger(FtueTriggerType::ShowUI);
      break;
    case UIWindowState::Show:
      tutorial.Start(FtueTriggerType::ShowUI);
      // Reported when the window is fully up, so an opening that is cut short is not counted.
      ReportShowing(window);
      break;
    case UIWindowState::Hiding:
      // Hiding also passes the chapter and the room, which showing does not.
      tutorial.Prepare()
          .Chapter(user.CurrentChapter)
          .Room(user.CurrentRoomOrder)
          .HideUI(window->Name)
          .Stage(user.AvailabeStage)
          .Trigger(FtueTriggerType::HideUI);
      break;
    case UIWindowState::Hide:
      tutorial.Start(FtueTriggerType::HideUI);
      break;
    default:
      break;
  }
}

// Answers whether the back key may act now. It may not while there is no loaded state, or while a
// message box or the waiting window is up.
bool LumenhalleApp::OnShowWindowBackKey() {
  const Ref<State> state = CurentState();
  if (!state || !state->IsLoadComplete() || state->UI.IsActive<UIMessageBox>() || state->UI.IsActive<UIWaiting>()) {
    return false;
  }
  // The title comes before the tutorial and map tests, so neither touches the key there.
  if (dynamic_cast<StartState*>(state.Get())) {
    return true;
  }
  if (state->UI.IsActive<UIFtue>()) {
    return false;
  }
  // On the map the key is also handed to the map manager; the answer is true either way.
  if (MapStateSelector::IsMapState(state)) {
    MapManager::OnBackKey();
  }
  return true;
}

// Clicks are held back only between the tutorial's `Prepare` and its start, when a click could
// change the screen that it is about to explain. The tutorial's own window is exempt, and without
// a tutorial every click passes.
bool LumenhalleApp::OnClickValidate(Ref<UIWindow> window) {
  const Ref<FtueManager> tutorial = FtueManager::Instance;
  return !tutorial || dynamic_cast<UIFtue*>(window.Get()) || tutorial->GetState() != FtueManager::FtueState::Prepare;
}

// During a change of state, or when no pop-up is current, the panel stays as it is.
void LumenhalleApp::OnPopWindow() {
  if (Flow() != AppFlow::StateNormal || !CurentState()->UI.CurrentPop()) {
    return;
  }
  HudManager::Hide();
  // The panel is hidden in every state, but the map's mode is changed only where there is a map.
  if (MapStateSelector::IsMapState(CurentState())) {
    MapManager::ChangeMode(MapMode::Hide);
  }
}

void LumenhalleApp::OnClosePopWindow(const std::string& closeState) {
  const Ref<State> state = CurentState();
  // The flow is tested first, since `state` is used without a null test after it. If another
  // pop-up is current, its own closing will come here later. `closeState` must name the present
  // state, so a window that belonged to a state already left does not bring up the next one's
  // panel.
  if (Flow() != AppFlow::StateNormal || state->UI.CurrentPop() || closeState != state->ClassName() ||
      !state->IsLoadComplete()) {
    return;
  }
  // While `UIMyChapter` is open the home is not continued, so the panel does not appear over it.
  if (MapStateSelector::IsMapState(state) && !state->UI.IsActive<UIMyChapter>()) {
    ContinueAtHome();
  } else if (IsBetweenLevels() && GamePopManager::NeedPopWindowOnGameEnd()) {
    GamePopManager::PopWindowOnGameEnd();
  }
}

}  // namespace lh
