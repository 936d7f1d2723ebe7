// The endless rewards' button on the home's panel, with their time.

#include "events/endless_rewards/endless_rewards_manager.h"
#include "events/endless_rewards/ui_endless_rewards.h"
#include "home_ui/hud_button_kit.h"
#include "shell/features/live_event.h"
#include "shell/states/map_state_selector.h"

namespace lh {
namespace {

using namespace hud;

Ref<Button> button;
Ref<Text> timeText;

void FindEndless() {
  button = FindHiddenButton("ButtonEndLess", [] { CurrentState().UI.Pop<UIEndlessRewards>(); });
  timeText = FindIn<Text>(NodeOf(button), "EndLessTimeText");
}

/// The endless rewards are a feature of the decorated home only, shown while their window runs.
void RefreshEndless() {
  const Ref<EndlessRewardsManager> endless = EndlessRewardsManager::Instance;
  const bool shown = endless && endless->IsActive() && MapStateSelector::IsMapState(App::Instance->CurentState());
  AppExtensions::SetActive(button, shown);
}

void WriteEndlessTime() {
  if (const Ref<EndlessRewardsManager> endless = EndlessRewardsManager::Instance; endless && endless->IsActive()) {
    SetCountdown(button, timeText, endless->GetCdStr());
  }
}

}  // namespace

LiveEvent::HomeButton EndlessRewardsHomeButton() {
  return {.order = 100,
          .node = "ButtonEndLess",
          .column = HomeColumn::Left,
          .find = FindEndless,
          .refresh = RefreshEndless,
          .countdown = WriteEndlessTime,
          .texts = {"UIEndlessRewards_Title"}};
}

}  // namespace lh
