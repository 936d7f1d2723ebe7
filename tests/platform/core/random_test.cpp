/*
 * Checks that random numbers and ids can be repeated from a seed and that drawn numbers keep to
 * their range. Both generators are static, so a test that compares sequences seeds them first.
 */
#include "platform/core/random.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/core/guid.h"
#include "support/temp_folder.h"

namespace lh {
namespace {

using namespace testing;

TEST(Random, ItsSeedWordIsItsWholeState) {
  Random::SetSeed(0);
  Random::Value();
  const int32_t word = Random::GetSeed();
  const int32_t next = Random::Range(0, 1'000'000);
  // Leads the generator away, so that the match below can come only from the restored word.
  Random::SetSeed(77);
  Random::Value();
  Random::SetSeed(word);
  EXPECT_EQ(Random::Range(0, 1'000'000), next);
}

TEST(Random, NeighbouringSeedsSpreadEvenlyOverARange) {
  std::map<int, int> counts;
  for (int seed = 0; seed < 3000; ++seed) {
    Random::SetSeed(seed);
    ++counts[Random::Range(-1, 2)];
    ASSERT_EQ(Random::Range(5, 5), 5);
    // The second bound stays excluded when the bounds are reversed: from 3 down to 1 gives 3 or 2.
    ASSERT_THAT(Random::Range(3, 1), AnyOf(3, 2));
    ASSERT_LT(Random::Range(INT32_MIN, INT32_MAX), INT32_MAX);
    ASSERT_THAT(Random::Range(0.1f, 0.3f), AllOf(Ge(0.1f), Le(0.3f)));
  }
  // 3000 seeds over three values make about 1000 draws each.
  const auto third = AllOf(Gt(900), Lt(1100));
  EXPECT_THAT(counts, ElementsAre(Pair(-1, third), Pair(0, third), Pair(1, third)));
}

TEST(Guid, IsWellFormedAndRepeatsOnlyWhenSeeded) {
  EXPECT_THAT(Guid::New(), MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
  EXPECT_NE(Guid::New(), Guid::New());
  Guid::SetSeed(1);
  const std::string first = Guid::New();
  EXPECT_NE(Guid::New(), first);
  Guid::SetSeed(1);
  EXPECT_EQ(Guid::New(), first);
}

TEST(Guid, DataThatKeepTheirCountNeverDrawAnIdAgainUnderTheSameSeed) {
  const TempFolder data;
  const std::filesystem::path drawn = data.Path() / "ids_drawn";
  std::set<std::string> ids;
  // Three runs on the same data, each seeded as the first was.
  for (int run = 0; run < 3; ++run) {
    // Only the count kept at this path differs between runs; without it each run would draw the
    // same two ids and the set would hold 2, not 6.
    Guid::SetSeed(1, drawn);
    ids.insert(Guid::New());
    ids.insert(Guid::New());
  }
  EXPECT_EQ(ids.size(), 6);
  // Still repeatable: fresh data under that seed draw what the first run drew.
  const TempFolder fresh;
  Guid::SetSeed(1, fresh.Path() / "ids_drawn");
  const std::string again = Guid::New();
  Guid::SetSeed(1);
  EXPECT_EQ(again, Guid::New());
}

}  // namespace
}  // namespace lh
