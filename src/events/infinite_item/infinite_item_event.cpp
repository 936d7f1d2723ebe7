// What the rest of the game needs of this event: it enters neither the home's queue nor a level's end.

#include "shell/features/live_event.h"

namespace lh {

LiveEvent InfiniteItemEvent() {
  return {.name = "infinite_item"};
}

}  // namespace lh
