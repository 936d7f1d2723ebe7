#include "devtools/tester/auto_play_area.h"

namespace lh {

// TODO(devtools): value matches and special pieces; until then each of these earns nothing.

MatchProfit AutoPlayArea::GetMatch3Score(Position /*cell*/) {
  return {};
}

MatchProfit AutoPlayArea::GetEatAColorScore(TBlockColor /*eatColor*/, Position /*start*/, Position /*exchange*/,
                                            GameElements /*special*/, HitType /*hitType*/) {
  return {};
}

MatchProfit AutoPlayArea::GetStartFlyBombScore(Position /*start*/, GameElements /*flySpecial*/, bool /*bombSelf*/,
                                               bool /*again*/, HitType /*hitType*/) {
  return {};
}

MatchProfit AutoPlayArea::GetBombSquareScore(Position /*cell*/, int /*eatRange*/, int /*impactRange*/, bool /*eatSelf*/,
                                             HitType /*hitType*/, bool /*square*/) {
  return {};
}

MatchProfit AutoPlayArea::GetLineCross1Score(Position /*start*/) {
  return {};
}

MatchProfit AutoPlayArea::GetEatALLDirLineScore(Position /*start*/, bool /*extraEat*/, int /*direction*/) {
  return {};
}

}  // namespace lh
