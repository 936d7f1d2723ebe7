#pragma once

#include <string>
#include <string_view>

#include "shell/data/game_item.h"

namespace lh {

/// Unlimited lives, and the three boosters given free at the start of every level, for a time. Each runs as a local
/// countdown that survives a restart; the item is in force while it runs. A booster before a level and its unlimited
/// twin share one countdown, so either can be asked about.
class InfiniteItemManager {
 public:
  /// The countdown of the item; empty for an item that has none.
  static std::string GetKey(GameItem item);
  /// Adds the minutes to what is left, or starts afresh.
  static void StartInfiniteItem(GameItem item, int lastMinute, std::string_view source);
  static bool HasInfiniteItem(GameItem item);
  /// "01:05:09", the hours counting whole days; "00:00:00" when none runs.
  static std::string GetInfiniteItemTimeString(GameItem item);
  /// Reports that a running item gave its booster to a level.
  static void StatisticsInfiniteItem(GameItem item);
  /// Ends every one at once.
  static void Clear();
};

}  // namespace lh
