#include "devtools/tester/auto_play_area.h"

namespace lh {

// TODO(devtools): value the hit; until then every hit earns nothing.
MatchProfit AutoPlayArea::GetEatBlockScore(GridEatingItem& /*item*/) {
  return {};
}

}  // namespace lh
