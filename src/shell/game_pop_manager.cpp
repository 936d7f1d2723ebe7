/*
 * Holds a fixed row of window slots shared by the whole game, which callers fill by priority and
 * empty one pop at a time.
 */
#include "shell/game_pop_manager.h"

#include "framework/app/app.h"
#include "framework/app/state.h"

namespace lh {
namespace {

bool IsFilled(const Ref<UIWindow>& slot) {
  return static_cast<bool>(slot);
}

}  // namespace

bool GamePopManager::SetPopWindowOnGameEnd(Ref<UIWindow> window, int order) {
  // The search only goes upwards: with 3 and 4 taken, order 3 lands in slot 5, while a taken slot
  // 14 fails even if lower ones are free.
  for (; order >= 0 && order < kSlots; ++order) {
    if (HasWindow(window)) {
      return false;
    }
    if (!m_onGameEndNeedPopWindow[order]) {
      m_onGameEndNeedPopWindow[order] = window;
      return true;
    }
  }
  Log::Error("Too more pop ui in map please check again!" + std::to_string(order));
  return false;
}

bool GamePopManager::HasWindow(Ref<UIWindow> window) {
  return window && std::ranges::count(m_onGameEndNeedPopWindow, window) > 0;
}

bool GamePopManager::RemoveWindow(Ref<UIWindow> window) {
  const bool was_waiting = HasWindow(window);
  std::ranges::replace(m_onGameEndNeedPopWindow, window, Ref<UIWindow>());
  return was_waiting;
}

bool GamePopManager::NeedPopWindowOnGameEnd() {
  return std::ranges::any_of(m_onGameEndNeedPopWindow, IsFilled);
}

void GamePopManager::PopWindowOnGameEnd() {
  if (NeedPopWindowOnGameEnd()) {
    // The slot is emptied before Pop runs, so the window no longer counts as waiting while it
    // opens.
    App::Instance->CurentState()->UI.Pop(std::exchange(*std::ranges::find_if(m_onGameEndNeedPopWindow, IsFilled), {}));
  }
}

}  // namespace lh
