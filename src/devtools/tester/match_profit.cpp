#include "devtools/tester/match_profit.h"

namespace lh {
namespace {

using T = AutoPlayScoreType;

/// What one event earns while the tester plays for the stage's targets: hitting what the stage wants is worth far
/// more than clearing plain pieces, and making a special piece sits in between.
constexpr std::array<PlayWeight, MatchProfit::kTypes> kTargetCollectWeights = [] {
  std::array<PlayWeight, MatchProfit::kTypes> weights{};
  auto set = [&](T type, int32_t score) { weights[static_cast<int>(type)] = {score, 1}; };
  set(T::HitABlock, 1);
  set(T::HitAPowerDown, 10);
  set(T::HitATarget, 100);
  set(T::CollectATarget, 200);
  set(T::GenARainbow, 20);
  set(T::GenAFlyBomb, 15);
  set(T::GenAHorizontalBomb, 10);
  set(T::GenAVerticalBomb, 10);
  set(T::GenABomb, 10);
  set(T::DropDownFruit, 100);
  // The special pieces going off count nothing of their own: what they hit is counted.
  return weights;
}();

bool InTable(T type) {
  const int index = static_cast<int>(type);
  return index >= 0 && index < MatchProfit::kTypes;
}

}  // namespace

PlayWeight PlayWeightOf(ScoreTemplete templete, AutoPlayScoreType type) {
  if (templete != ScoreTemplete::TargetCollect || !InTable(type)) {
    return {};
  }
  return kTargetCollectWeights[static_cast<int>(type)];
}

MatchProfit MatchProfit::Of(ScoreTemplete templete, AutoPlayScoreType type) {
  MatchProfit profit;
  const PlayWeight weight = PlayWeightOf(templete, type);
  profit.score = weight.score;
  if (InTable(type)) {
    profit.scoreTypeCount[static_cast<int>(type)] = weight.count;
  }
  return profit;
}

void MatchProfit::AddProfit(const MatchProfit& other) {
  score += other.score;
  for (int i = 0; i < kTypes; ++i) {
    scoreTypeCount[i] += other.scoreTypeCount[i];
  }
}

int MatchProfit::Count(AutoPlayScoreType type) const {
  return InTable(type) ? scoreTypeCount[static_cast<int>(type)] : 0;
}

}  // namespace lh
