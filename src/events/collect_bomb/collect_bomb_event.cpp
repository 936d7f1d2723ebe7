// What the rest of the game needs of this event: it enters neither the home's queue nor a level's end.

#include "shell/features/live_event.h"

namespace lh {

LiveEvent CollectBombEvent() {
  return {.name = "collect_bomb"};
}

}  // namespace lh
