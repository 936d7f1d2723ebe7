#include "shell/states/menu_state.h"

#include "framework/app/app.h"
#include "home/ui_menu_mode.h"
#include "home_ui/hud_manager.h"
#include "shell/data/global_vars.h"
#include "shell/states/state_steps.h"

namespace lh {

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
}

void MenuState::OnUnLoad() {
  UI.Hide<UIMenuMode>();
  Pool.Dispose();
  ReleaseHomeBundles();
}

}  // namespace lh
