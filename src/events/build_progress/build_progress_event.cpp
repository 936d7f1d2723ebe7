// What the rest of the game needs of this event: its manager; it enters neither the home's queue nor a level's end.

#include "events/build_progress/build_progress_manager.h"
#include "events/build_progress/build_progress_reward_setting.h"
#include "events/build_progress/ui_build_progress_reward.h"
#include "framework/ui/window_types.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/features/live_event.h"
#include "shell/settings/lumenhall_setting_data.h"

namespace lh {

LiveEvent BuildProgressEvent() {
  return {.name = "build_progress",
          .settings = {Recorded<buildProgressRewardSetting>()},
          .windows = [] { WindowTypes::Register<UIBuildProgressReward>(); },
          .makeWithEvents = {40, [](LumenhalleApp& app) { app.Own<BuildProgressManager>(); }},
          .onHomeLoaded = {20, [] { BuildProgressManager::instance->ShowRecoveredReward(); }}};
}

}  // namespace lh
