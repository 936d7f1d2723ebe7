/*
 * Pins the weight of the event types and the arithmetic of profits. One table feeds both template
 * tests: the target template must give the listed score and count, and the connectivity template
 * an empty profit for the same types.
 */
#include "devtools/tester/match_profit.h"

#include <gtest/gtest.h>

namespace lh {
namespace {

using T = AutoPlayScoreType;

// The count is 0 where a type carries no weight: such an event adds neither score nor tally.
struct WeightCase {
  T type;
  int score;
  int count;
};

// Every type, and two values outside the table, as the tester weighs them when it plays for the targets.
constexpr WeightCase kTargetCollect[] = {
    {T::HitABlock, 1, 1},         {T::HitAPowerDown, 10, 1}, {T::HitATarget, 100, 1},    {T::HitAHorizontalBomb, 0, 0},
    {T::HitAVerticalBomb, 0, 0},  {T::HitAFlyBomb, 0, 0},    {T::HitABomb, 0, 0},        {T::HitARainbow, 0, 0},
    {T::CollectATarget, 200, 1},  {T::GenARainbow, 20, 1},   {T::GenAFlyBomb, 15, 1},    {T::GenAHorizontalBomb, 10, 1},
    {T::GenAVerticalBomb, 10, 1}, {T::GenABomb, 10, 1},      {T::DropDownFruit, 100, 1}, {T::Max, 0, 0},
    {static_cast<T>(-1), 0, 0},
};

TEST(MatchProfitTest, EachEventEarnsItsWeightAndCountsOnlyItsOwnType) {
  for (const WeightCase& c : kTargetCollect) {
    SCOPED_TRACE(static_cast<int>(c.type));
    const MatchProfit one = MatchProfit::Of(ScoreTemplete::TargetCollect, c.type);
    EXPECT_EQ(one.score, c.score);
    EXPECT_EQ(one.Count(c.type), c.count);
    // Summing all the counters shows that no other type was counted along with this one; for Max
    // and -1 the sum must stay 0.
    int counted = 0;
    for (int count : one.scoreTypeCount) {
      counted += count;
    }
    EXPECT_EQ(counted, c.count);
  }
}

TEST(MatchProfitTest, TheConnectivityTemplateValuesEverythingAtNothing) {
  for (const WeightCase& c : kTargetCollect) {
    EXPECT_EQ(MatchProfit::Of(ScoreTemplete::ConnectivityRate, c.type), MatchProfit::CreateOne());
  }
}

TEST(MatchProfitTest, AddingSumsScoresAndCountsAndLeavesCopiesAlone) {
  MatchProfit total = MatchProfit::Of(ScoreTemplete::TargetCollect, T::CollectATarget);
  // The counters must be copied with the profit; if they were shared, the additions below would
  // change this one too.
  const MatchProfit kept = total;
  total.AddProfit(MatchProfit::Of(ScoreTemplete::TargetCollect, T::CollectATarget));
  total.AddProfit(MatchProfit::Of(ScoreTemplete::TargetCollect, T::HitAPowerDown));
  // 200 + 200 + 10 = 410.
  EXPECT_EQ(total.score, 410);
  EXPECT_EQ(total.Count(T::CollectATarget), 2);
  EXPECT_EQ(total.Count(T::HitAPowerDown), 1);
  EXPECT_EQ(kept.score, 200);
  EXPECT_EQ(kept.Count(T::CollectATarget), 1);
}

}  // namespace
}  // namespace lh
