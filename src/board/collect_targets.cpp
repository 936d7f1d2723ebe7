#include "board/game_area.h"
#include "stage/game_uitil.h"

namespace lh {
namespace {

bool CountsColor(const CollectItem& item, TBlockColor color) {
  if (GameUitil::IsMatchElement(item.target)) {
    return item.color == TBlockColor::None || item.color == color;
  }
  // Stones are collected as two sorts, plain and coloured.
  if (item.target == GameElements::Stone) {
    return (item.color == TBlockColor::None) == (color == TBlockColor::None);
  }
  return true;
}

}  // namespace

int32_t GameArea::GetCollectTargetIndex(GameElements element, TBlockColor color) const {
  for (int32_t index = 0; index < std::ssize(CollectTargets); ++index) {
    if (CollectTargets[index].target == element && CountsColor(CollectTargets[index], color)) {
      return index;
    }
  }
  return -1;
}

}  // namespace lh
