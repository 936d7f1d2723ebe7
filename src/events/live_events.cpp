// The table of live events, and of the features that enter the home as they do. Each declares its entry in its own
// folder; a new one is a line here.

#include "shell/features/live_event.h"

namespace lh {

#define LH_LIVE_EVENTS(X) \
  X(BattlePass)           \
  X(BuildProgress)        \
  X(ChampionLeague)       \
  X(CoinTax)              \
  X(CollectBomb)          \
  X(DailyReward)          \
  X(DesignQuest)          \
  X(EndlessRewards)       \
  X(Festival)             \
  X(InfiniteItem)         \
  X(LevelTreasure)        \
  X(LuckyDraw)            \
  X(Mail)                 \
  X(Notice)               \
  X(PiggyBank)            \
  X(ReturnReward)         \
  X(Rewards)              \
  X(RocketAssisted)       \
  X(SettingSail)          \
  X(StageRace)            \
  X(SupriseChest)         \
  X(Subscription)         \
  X(VolatileGift)         \
  X(Teams)

#define LH_DECLARE_EVENT(Name) LiveEvent Name##Event();
LH_LIVE_EVENTS(LH_DECLARE_EVENT)
#undef LH_DECLARE_EVENT

const std::vector<LiveEvent>& LiveEvents() {
#define LH_EVENT_ENTRY(Name) Name##Event(),
  static const std::vector<LiveEvent> table = {LH_LIVE_EVENTS(LH_EVENT_ENTRY)};
#undef LH_EVENT_ENTRY
  return table;
}

}  // namespace lh
