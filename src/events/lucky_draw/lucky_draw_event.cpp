// The lucky wheel as the rest of the game meets it.

#include "events/lucky_draw/lucky_draw_manager.h"
#include "events/lucky_draw/lucky_draw_reward_setting.h"
#include "events/lucky_draw/ui_lucky_draw.h"
#include "framework/ui/window_types.h"
#include "home/map_pop_manager.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/features/live_event.h"
#include "shell/settings/lumenhall_setting_data.h"

namespace lh {

// Registered below as the step after a level. While the wheel is off it returns before the manager
// is used, and neither asks for the window nor withdraws it.
void MapPopManager::PopLuckyDraw() {
  const Ref<LuckyDrawManager> draw = LuckyDrawManager::instance;
  if (!IsOn(draw)) {
    return;
  }
  // The window comes up by itself only for a spin that an ad can pay for; having gems is not
  // enough. Without such an ad the window is withdrawn by its type name.
  if (draw->HaveAdsDrawChance(true)) {
    SetPopWindowInMap<UILuckyDraw>(7, true, false);
  } else {
    RemoveWindow(TypeName<UILuckyDraw>());
  }
}

/// Its button on the home's panel, beside this file.
LiveEvent::HomeButton LuckyDrawHomeButton();

// The bundle's condition is a lambda, so the manager's state is read when it is called and not
// while the table of events is built.
LiveEvent LuckyDrawEvent() {
  return {.name = "lucky_draw",
          .switchKey = "LuckyDraw",
          .switchDefault = true,
          .settings = {Recorded<luckyDrawRewardConfig>()},
          .bundles = {{10, "ui/ui_spin", [] { return IsOn(LuckyDrawManager::instance); }}},
          .windows = [] { WindowTypes::Register<UILuckyDraw>(); },
          .makeWithEvents = {20, [](LumenhalleApp& app) { app.Own<LuckyDrawManager>(); }},
          .onHomeEnter = {30, [] { LuckyDrawManager::instance->DetectActive(); }},
          .afterLevel = {20, &MapPopManager::PopLuckyDraw},
          .homeButton = LuckyDrawHomeButton()};
}

}  // namespace lh
