// What the rest of the game needs of this event: it enters neither the home's queue nor a level's end.

#include "events/build_progress/build_progress_reward_setting.h"
#include "shell/features/live_event.h"
#include "shell/settings/lumenhall_setting_data.h"

namespace lh {

LiveEvent BuildProgressEvent() {
  return {.name = "build_progress", .settings = {Recorded<buildProgressRewardSetting>()}};
}

}  // namespace lh
