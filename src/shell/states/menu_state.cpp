#include "shell/states/menu_state.h"

#include "framework/app/app.h"
#include "framework/ui/ui_window_manager.h"
#include "home/map_pop_manager.h"
#include "home/ui_menu_mode.h"
#include "home_ui/hud_manager.h"
#include "shell/data/global_vars.h"
#include "shell/states/state_steps.h"

namespace lh {
namespace {

constexpr const char* kElementBundle = "ui/ui_element";

bool CurtainLifted() {
  const Ref<UIWindow> curtain = UIWindowManager::Instance->Get("UILoading");
  return !curtain || curtain->State == UIWindowState::Hide || curtain->State == UIWindowState::None;
}

}  // namespace

void MenuState::OnFirstLoadStart() {
  SubscribeBundles();
  SetMinLoadTime(kShortestFirstLoad);
  DrawCurtain();
}

void MenuState::OnSecondLoadStart() {
  DrawCurtain();
}

void MenuState::SubscribeBundles() {
  SubscribeBundle("ui/ui_menumode", true);
  // The level-start window shows the goals of the next level.
  SubscribeBundle(kElementBundle, true);
  SubscribeHomeBundles();
}

void MenuState::DrawCurtain() {
  StateSteps::LoadBehindCurtain(
      *this, {.onCovered = {this, &MenuState::OnCovered}, .onLoaded = {this, &MenuState::LoadData}, .onLifted = {}});
}

void MenuState::OnCovered() {
  App::Instance->UnloadUnusedState();
  GlobalVars::EnterToMap();
  LoadSubscribeBundles();
}

void MenuState::LoadData() {
  CreateOverlays();
  PrepareVisit();
  HudManager::Show();
}

void MenuState::OnLoadComplete() {
  HomeState::OnLoadComplete();
  UI.Show<UIMenuMode>();
  // The list stands where the room will: the visit's windows come once the curtain is gone.
  MapPopManager::ResetPopTime();
  MapPopManager::PopOnToMapState();
  m_firstPopDue = true;
}

void MenuState::OnUpdate() {
  HomeState::OnUpdate();
  if (!m_firstPopDue || !CurtainLifted()) {
    return;
  }
  m_firstPopDue = false;
  if (MapPopManager::NeedPopWindowInMap(false)) {
    MapPopManager::PopWindowInMap();
  }
}

void MenuState::OnUnLoad() {
  UI.Hide<UIMenuMode>();
  Pool.Dispose();
  // A level loads only the pictures of the elements it shows.
  UnLoadSubscribeBundle(kElementBundle, false);
  ReleaseHomeBundles();
}

}  // namespace lh
