/*
 * Draws repeatable random numbers by loading the stream's seed into the shared generator, taking
 * one value and storing the generator's new seed, without which the next call would repeat the
 * number; both typed overloads share this path.
 */
#include "board/game_random.h"

#include "platform/core/random.h"

namespace lh {
namespace {

constexpr int32_t kDefaultRange = 10000;

template <class Number>
Number Draw(int32_t& seed, Number min, Number max) {
  Random::SetSeed(seed);
  const Number value = Random::Range(min, max);
  seed = Random::GetSeed();
  return value;
}

}  // namespace

GameRandom::GameRandom() : m_seed(Random::GetSeed()) {}

GameRandom::GameRandom(int32_t aSeed) : m_seed(aSeed) {
  Random::SetSeed(aSeed);
}

int32_t GameRandom::Next() {
  return Next(0, kDefaultRange);
}

int32_t GameRandom::Next(int32_t aMin, int32_t aMax) {
  return Draw(m_seed, aMin, aMax);
}

float GameRandom::Next(float min, float max) {
  return Draw(m_seed, min, max);
}

}  // namespace lh
