/*
 * Checks that a GameRandom stream repeats from its seed whatever else draws from the shared Random
 * generator, and that each draw leaves the stream's state in that generator.
 */
#include "board/game_random.h"

#include <gmock/gmock.h>

#include <set>

#include "platform/core/random.h"

namespace lh {
namespace {

std::vector<float> DrawOfEachKind(GameRandom& stream) {
  // Elements of a braced list are evaluated from left to right, so the three draws come in a fixed
  // order.
  return {static_cast<float>(stream.Next()), stream.Next(0.0f, 1.0f), static_cast<float>(stream.Range(-500, 500))};
}

TEST(GameRandom, DependsOnItsSeedAlone) {
  GameRandom first(42);
  GameRandom second(42);
  GameRandom other(43);
  for (int round = 0; round < 5; ++round) {
    const std::vector<float> drawn = DrawOfEachKind(first);
    EXPECT_NE(DrawOfEachKind(other), drawn);
    Random::Value();
    EXPECT_EQ(DrawOfEachKind(second), drawn);
  }
}

TEST(GameRandom, ReplaysFromASavedSeed) {
  GameRandom stream(7);
  stream.Next();
  const int32_t saved = stream.GetSeed();
  const std::vector<float> drawn = DrawOfEachKind(stream);
  EXPECT_NE(DrawOfEachKind(stream), drawn);
  stream.SetSeed(saved);
  EXPECT_EQ(DrawOfEachKind(stream), drawn);
}

TEST(GameRandom, LeavesItsStateInTheSharedGenerator) {
  GameRandom stream(7);
  EXPECT_EQ(GameRandom().GetSeed(), 7);
  Random::SetSeed(99);
  stream.Next();
  // Continues from the state the stream left behind. The stream keeps its own copy, so its next
  // draw gives the same number.
  const int32_t direct = Random::Range(0, 10000);
  EXPECT_EQ(stream.Next(), direct);
}

TEST(GameRandom, LeavesOutTheUpperEnd) {
  GameRandom stream(1);
  std::set<int32_t> seen;
  for (int draw = 0; draw < 100; ++draw) {
    seen.insert(stream.Next(2, 5));
  }
  EXPECT_THAT(seen, testing::ElementsAre(2, 3, 4));
  // An empty range gives its lower end.
  EXPECT_EQ(stream.Next(5, 5), 5);
}

}  // namespace
}  // namespace lh
