// The table of live events, and of the features that enter the home as they do. Each declares its entry in its own
// folder; a new one is a line here. The steps run in the order that they give; the table's own order is that of the
// switches in the settings, which the driver lists.

#include "shell/features/live_event.h"

#include <algorithm>

namespace lh {

#define LH_LIVE_EVENTS(X) \
  X(LevelTreasure)        \
  X(SupriseChest)         \
  X(Subscription)         \
  X(DailyReward)          \
  X(ReturnReward)         \
  X(LuckyDraw)            \
  X(SettingSail)          \
  X(ChampionLeague)       \
  X(DesignQuest)          \
  X(CoinTax)              \
  X(PiggyBank)            \
  X(VolatileGift)         \
  X(Festival)             \
  X(BattlePass)           \
  X(Teams)                \
  X(StageRace)            \
  X(RocketAssisted)       \
  X(EndlessRewards)       \
  X(BuildProgress)        \
  X(CollectBomb)          \
  X(InfiniteItem)         \
  X(Mail)                 \
  X(Notice)               \
  X(Rewards)

#define LH_DECLARE_EVENT(Name) LiveEvent Name##Event();
LH_LIVE_EVENTS(LH_DECLARE_EVENT)
#undef LH_DECLARE_EVENT

const std::vector<LiveEvent>& LiveEvents() {
#define LH_EVENT_ENTRY(Name) Name##Event(),
  static const std::vector<LiveEvent> table = {LH_LIVE_EVENTS(LH_EVENT_ENTRY)};
#undef LH_EVENT_ENTRY
  return table;
}

std::vector<LiveEvent::Bundle> LiveEventBundles() {
  std::vector<LiveEvent::Bundle> bundles;
  for (const LiveEvent& event : LiveEvents()) {
    bundles.insert(bundles.end(), event.bundles.begin(), event.bundles.end());
  }
  std::ranges::stable_sort(bundles, {}, &LiveEvent::Bundle::order);
  return bundles;
}

}  // namespace lh
