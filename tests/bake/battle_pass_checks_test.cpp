/*
 * Checks the rules for the battle pass settings by baking generated ones and comparing the error
 * text. FaultsOf writes shop/AppData.json anew on each call, so one test can try many variants,
 * each independent of the one before. An empty result means that the bake reported no errors.
 */
#include <fmt/format.h>

#include "bake_fixture.h"

namespace lh::bake {
namespace {

using testing::HasSubstr;

class BattlePassChecksTest : public BakeFixture {
 protected:
  /// Settings with `free` and 30 paid rewards, the free one of `emptyLevel` giving nothing, and one table of `steps`.
  std::string FaultsOf(int free, const std::string& steps, int emptyLevel = 0) {
    std::string freeRewards;
    for (int i = 0; i < free; ++i) {
      // Levels count from 1 and i from 0, so emptyLevel 4 gives the entry at i = 3 a count of 0.
      // The default 0 matches no level.
      freeRewards += fmt::format("{}{{\"type\": 5, \"count\": {}}}", i == 0 ? "" : ",", i + 1 == emptyLevel ? 0 : 10);
    }
    std::string paidRewards;
    for (int i = 0; i < 30; ++i) {
      paidRewards += fmt::format("{}{{\"type\": 5, \"count\": 10}}", i == 0 ? "" : ",");
    }
    // Doubled braces come out of fmt::format as single ones; only the "{}" pairs are filled in.
    Write("shop/AppData.json", fmt::format(R"({{"battlePassDefaultConfig": {{"freeRewards": [{}], "paidRewards": [{}]}},
                           "battlePassDefaultExpConfig": {{"expConfigs": [{{"LT": 0, "levelExp": [{}]}}]}}}})",
                                           freeRewards, paidRewards, steps));
    std::string faults;
    for (const SourceError& error : Bake({Sources(), Baked(), ""}).errors) {
      faults += error.what();
      faults += "\n";
    }
    return faults;
  }
};

TEST_F(BattlePassChecksTest, TracksAndTablesMustCoverThirtyLevels) {
  // The last step has to lie beyond level 30: a table that ends at 31 passes, and one that ends at
  // 29 is refused below.
  const std::string good = R"({"level": 10, "exp": 3}, {"level": 31, "exp": 8})";
  EXPECT_EQ(FaultsOf(30, good), "");
  EXPECT_EQ(FaultsOf(30, good, 4), "shop/AppData.json:1: level 4 of the pass's free track gives nothing\n");
  EXPECT_THAT(FaultsOf(29, good), HasSubstr("free track has 29 rewards for 30 levels"));
  EXPECT_THAT(FaultsOf(30, R"({"level": 10, "exp": 3}, {"level": 29, "exp": 8})"), HasSubstr("ends at level 29"));
  // The table still ends at 31, so the fall from 20 to 10 is the one thing wrong with it.
  EXPECT_THAT(FaultsOf(30, R"({"level": 20, "exp": 3}, {"level": 10, "exp": 8}, {"level": 31, "exp": 8})"),
              HasSubstr("step to level 10 that does not rise"));
  EXPECT_THAT(FaultsOf(30, R"({"level": 31, "exp": 0})"), HasSubstr("costs no experience"));
}

}  // namespace
}  // namespace lh::bake
