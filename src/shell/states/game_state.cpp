#include "shell/states/game_state.h"

#include "events/stage_race/ui_stage_race.h"
#include "framework/app/app.h"
#include "home/map/map_manager.h"
#include "home/windows/ui_my_chapter.h"
#include "home/windows/ui_my_home.h"
#include "home_ui/hud_manager.h"
#include "level/game_logic.h"
#include "shell/data/global_vars.h"
#include "shell/states/map_state_selector.h"
#include "shell/states/state_steps.h"

namespace lh {

void GameState::OnFirstLoadStart() {
  SubscribeBundles();
  DrawCurtain();
}

void GameState::OnSecondLoadStart() {
  DrawCurtain();
}

void GameState::SubscribeBundles() {
  // A level loads just the atlases of the elements that it shows.
  SubscribeLevelBundles(false);
}

void GameState::DrawCurtain() {
  StateSteps::LoadBehindCurtain(*this, {.onCovered = {this, &GameState::OnCovered},
                                        .onLoaded = {this, [this] { LoadGame(); }},
                                        .onLifted = {this, [this] { StartGame(); }}});
}

void GameState::OnCovered() {
  App::Instance->UnloadUnusedState();
  if (GameLogic::Instance) {
    OnStateReload();
  }
  GlobalVars::EnterToGame();
  // The home's panel and the room's buttons live on across states; a level shows only the counters that its windows
  // ask for, and none of the room's buttons, whichever way it was entered.
  HudManager::Hide();
  MapManager::ChangeMode(MapMode::Hide);
  LoadSubscribeBundles();
}

void GameState::OnStateReload() {
  StateSteps::LoadAvailableStage();
  UnloadGame();
  UnLoadSubscribeBundle(kElementBundle, false);
  Pool.Dispose();
}

void GameState::OnLoadComplete() {
  if (App::Instance->PreState().Get() != this) {
    DestroyHomeWindows();
  }
  UnLoadAfterChangeState();
  StateSteps::LogLoadTime(*this, "GameState");
}

void GameState::DestroyHomeWindows() {
  StateUI& windows = App::Instance->CurentState()->UI;
  windows.Destory<UIMyChapter>();
  windows.Destory<UIMyHome>();
  windows.Destory<UIStageRace>();
  windows.Destory<UIStageRaceHelp>();
  windows.Destory<UIStageRaceReward>();
}

void GameState::OnUnLoad() {
  UnloadGame();
  for (const char* bundle : {kElementBundle, kGameBundle, kAddStepDrawBundle}) {
    UnLoadSubscribeBundle(bundle, false);
  }
  UI.Dispose();
  Pool.Dispose();
}

void GameState::LeaveWithoutLevel() {
  App::Instance->ChangeState(MapStateSelector::GetMapState());
}

}  // namespace lh
