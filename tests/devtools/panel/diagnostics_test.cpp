/*
 * Checks two text helpers on fixed inputs without starting a game: one turns weights into expected
 * draws, the other cuts a piece out of a message.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "devtools/panel/diagnostics_texts.h"
#include "events/rewards/common_reward.h"

namespace lh {
namespace {

TEST(DiagnosticsTest, ThePrizeOddsGiveEachEntrysCountIn100000DrawsAndItsPercent) {
  // The weights add up to 4, so weight 1 gives 100000 * 1 / 4 = 25000 draws; weight 0 still gets
  // its line.
  const std::vector<RandomCommonReward> table = {{.weight = 1}, {.weight = 3}, {.weight = 0}};
  EXPECT_EQ(diagnostics::DrawOdds(table),
            "期望 0 的次数为 25000概率为 25.00%.\n"
            "期望 1 的次数为 75000概率为 75.00%.\n"
            "期望 2 的次数为 0概率为 0.00%.\n");
  EXPECT_EQ(diagnostics::DrawOdds({}), "");
}

TEST(DiagnosticsTest, TheRevenueTestReadsTheThirdPieceUpToItsAmpersand) {
  struct Case {
    const char* message;
    const char* piece;
  };
  for (const Case& test : {Case{"a|b|1.5&c&d", "1.5"}, Case{"a|b|2.25|e", "2.25"}, Case{"||&x", ""}}) {
    EXPECT_EQ(diagnostics::RevenuePiece(test.message), test.piece) << test.message;
  }
  // Two pieces leave no third one to read.
  EXPECT_THROW(diagnostics::RevenuePiece("a|1.5"), std::out_of_range);
}

}  // namespace
}  // namespace lh
