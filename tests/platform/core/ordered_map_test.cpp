/*
 * Checks that the map and the set list their entries in the order of adding, that a copied map
 * keeps its own values, and that a map may be changed while it is being walked.
 */
#include "platform/core/ordered_map.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/ordered_set.h"

namespace lh {
namespace {

using testing::ElementsAre;

TEST(OrderedMap, KeepsTheOrderOfAddingAndCopiesStandAlone) {
  OrderedMap<std::string, int> map = {{"z", 1}, {"a", 2}, {"m", 3}};
  const auto copy = map;
  // Assigning to a present key keeps its place, whereas "a", removed and added again, goes to the
  // end: z, m, a.
  map["z"] = 4;
  EXPECT_FALSE(map.TryAdd("m", 9));
  EXPECT_TRUE(map.Remove("a"));
  map["a"] = 5;
  EXPECT_THAT(map.Keys(), ElementsAre("z", "m", "a"));
  EXPECT_THAT(map.Values(), ElementsAre(4, 3, 5));
  EXPECT_THAT(copy.Values(), ElementsAre(1, 2, 3));
}

TEST(OrderedMap, SurvivesChangesDuringAWalk) {
  OrderedMap<int, int> map = {{0, 10}, {1, 11}};
  // Compared again after 98 more keys went in: growing must not move a stored value.
  const int* first = map.Find(0);
  std::vector<int> seen;
  for (const auto& [key, value] : map) {
    for (int added = 2; added < 100; ++added) {
      map[added] = 0;
    }
    seen.push_back(value);
  }
  EXPECT_THAT(seen, ElementsAre(10, 11));
  EXPECT_EQ(map.Find(0), first);

  int steps = 0;
  for ([[maybe_unused]] const auto& entry : map) {
    map.clear();
    ++steps;
  }
  EXPECT_EQ(steps, 1);
}

TEST(OrderedSet, HoldsEachItemOnceInOrder) {
  OrderedSet<std::string> set = {"b", "a", "b", "c"};
  EXPECT_TRUE(set.Remove(set.Items().front()));
  EXPECT_TRUE(set.Add("b"));
  EXPECT_THAT(set.Items(), ElementsAre("a", "c", "b"));
}

}  // namespace
}  // namespace lh
