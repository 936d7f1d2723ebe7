/*
 * Finds the running state and its open pop-up, and lets callers carry on at once when there is
 * none.
 */
#include "level/level_windows.h"

#include "framework/app/app.h"
#include "resources/bundles/game_bundle_manager.h"

namespace lh {

State* LevelWindows::CurrentState() {
  if (!App::Instance) {
    return nullptr;
  }
  const Ref<State> state = App::Instance->CurentState();
  // The caller gets a plain pointer that does not keep the state alive, so fetch it afresh instead
  // of storing it.
  return state ? state.Get() : nullptr;
}

bool LevelWindows::HasCurrentPop() {
  State* state = CurrentState();
  return state && state->UI.CurrentPop();
}

void LevelWindows::ClosePop(Action then) {
  if (HasCurrentPop()) {
    CurrentState()->UI.ClosePop(then);
  } else if (then) {
    then();
  }
}

bool LevelWindows::HasLayout(const std::string& windowName) {
  return GameBundleManager::GetPrefab(windowName) != nullptr;
}

}  // namespace lh
