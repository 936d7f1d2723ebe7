#include "stage/records/collect_item.h"

#include "stage/game_uitil.h"

namespace lh {

bool CollectItem::Counts(GameElements element, TBlockColor color) const {
  // An unused goal wants nothing, not the emptied tiles that are of no kind.
  if (target == GameElements::None || element != target) {
    return false;
  }
  if (GameUitil::IsMatchElement(target)) {
    return this->color == TBlockColor::None || this->color == color;
  }
  if (target == GameElements::Stone) {
    return (this->color == TBlockColor::None) == (color == TBlockColor::None);
  }
  return true;
}

}  // namespace lh
