/*
 * Finds the first collect target that counts an element of this colour, or -1 for none.
 */
#include "board/game_area.h"

namespace lh {

int32_t GameArea::GetCollectTargetIndex(GameElements element, TBlockColor color) const {
  for (int32_t index = 0; index < std::ssize(CollectTargets); ++index) {
    if (CollectTargets[index].Counts(element, color)) {
      return index;
    }
  }
  return -1;
}

}  // namespace lh
