/*
 * Runs the rocket streak's window over data that RocketAssistedManager and CountDownManager own.
 * OnCreate looks up the nodes and wires the taps; OnPreShow then marks the player's step, and
 * OnUpdate rewrites the time left. Both closing buttons share the back key's path through the
 * current state's UI, and OnHideOver reports the window to MapPopManager.
 */
#include "events/rocket_assisted/ui_rocket_assisted.h"

#include <string>

#include "events/common/play_next_level.h"
#include "events/rocket_assisted/rocket_assisted_manager.h"
#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/util/app_extensions.h"
#include "home/map_pop_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "shell/time/count_down_manager.h"

namespace lh {
namespace {

StateUI& CurrentUI() {
  return App::Instance->CurentState()->UI;
}

}  // namespace

void UIRocketAssisted::OnCreate() {
  playBtn = Find<Button>("PlayBtn");
  closeBtn = Find<Button>("CloseBtn");
  underBtn = Find<Button>("UnderBtn");
  time = Find<Text>("Time");
  AddClickEvent(playBtn, [this] { Play(); });
  AddClickEvent(closeBtn, [this] { OnBackKey(); });
  AddClickEvent(underBtn, [this] { OnBackKey(); });
}

void UIRocketAssisted::OnPreShow() {
  // Without a manager the streak counts as 0, which matches no step and hides every tag; a streak
  // of 2 shows CurrentTag2 alone.
  const int streak = RocketAssistedManager::instance ? RocketAssistedManager::instance->TmpProgress : 0;
  for (int step = 1; step <= RocketAssistedManager::kFullStreak; ++step) {
    AppExtensions::SetActive(Find<Node>("CurrentTag" + std::to_string(step)), step == streak);
  }
  // Writes the time at once, so the label does not keep its old text until the next update.
  OnUpdate();
}

void UIRocketAssisted::OnUpdate() {
  if (CountDownManager::Instance && time) {
    time->SetText(CountDownManager::Instance->GetCountDownStr(std::string(RocketAssistedManager::ROCKET_ASSISTED_TIME),
                                                              CountDownType::Local, true));
  }
}

void UIRocketAssisted::OnBackKey() {
  CurrentUI().ClosePop();
}

void UIRocketAssisted::OnHideOver() {
  MapPopManager::RemoveWindow(this);
}

void UIRocketAssisted::Play() {
  if (ShowMode == WindowMode::PopSub) {
    CurrentUI().ClosePop();
    return;
  }
  PlayNextLevel();
}

}  // namespace lh
