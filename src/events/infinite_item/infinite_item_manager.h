#pragma once

#include <string>

#include "shell/data/game_item.h"

namespace lh {

/// The timed items that give a booster in every level while they run.
class InfiniteItemManager {
 public:
  // TODO(events): the running items and their clocks.
  static bool HasInfiniteItem(GameItem /*item*/) { return false; }
  /// Reports that a running item gave its booster to a level.
  static void StatisticsInfiniteItem(GameItem /*item*/) {}
  /// What is left of the item's time, as a clock.
  static std::string GetInfiniteItemTimeString(GameItem /*item*/) { return {}; }
};

}  // namespace lh
