// The rocket's button on the home's panel, with the streak's time.

#include "events/rocket_assisted/rocket_assisted_manager.h"
#include "events/rocket_assisted/ui_rocket_assisted.h"
#include "home_ui/hud_button_kit.h"
#include "shell/features/live_event.h"

namespace lh {
namespace {

using namespace hud;

// Both are filled by the find step and shared by the refresh and countdown steps, so finding has
// to come first.
Ref<Button> button;
Ref<Text> timeText;

void FindRocketAssisted() {
  button = FindHiddenButton("RocketAssistedBt", [] { CurrentState().UI.Pop<UIRocketAssisted>(); });
  timeText = FindOnPanel<Text>("RocketAssistedTimeText");
}

void RefreshRocketAssisted() {
  // The manager must already exist here, since its instance is read without a test.
  AppExtensions::SetActive(button, RocketAssistedManager::instance->IsActive());
}

void WriteRocketAssistedTime() {
  // The key has to match the manager's ROCKET_ASSISTED_TIME, under which DetectActive starts the
  // countdown.
  SetLocalCountdown(button, timeText, "RocketAssistedTime");
}

}  // namespace

LiveEvent::HomeButton RocketAssistedHomeButton() {
  return {.order = 60,
          .node = "RocketAssistedBt",
          .column = HomeColumn::Right,
          .find = FindRocketAssisted,
          .refresh = RefreshRocketAssisted,
          .countdown = WriteRocketAssistedTime,
          .texts = {"UIRocketAssisted_Title"}};
}

}  // namespace lh
