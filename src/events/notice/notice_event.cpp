// What the rest of the game needs of this event: it enters neither the home's queue nor a level's end.

#include "events/notice/ui_notice.h"
#include "framework/ui/window_types.h"
#include "shell/features/live_event.h"

namespace lh {

LiveEvent NoticeEvent() {
  return {.name = "notice", .windows = [] { WindowTypes::Register<UINotice>(); }};
}

}  // namespace lh
