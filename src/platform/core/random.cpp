#include "platform/core/random.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace lh {
namespace {

uint32_t& StateWord() {
  static uint32_t word = std::random_device()();
  return word;
}

/// A counter with an odd step, scrambled: every seed is good, 0 included, and neighbouring seeds look unrelated.
/// The boards of seeded levels depend on these numbers.
uint32_t NextWord() {
  uint32_t word = StateWord() += 0x9E3779B9u;
  word = (word ^ (word >> 16)) * 0x21F0AAADu;
  word = (word ^ (word >> 15)) * 0x735A2D97u;
  return word ^ (word >> 15);
}

}  // namespace

void Random::SetSeed(int32_t seed) {
  StateWord() = static_cast<uint32_t>(seed);
}

int32_t Random::GetSeed() {
  return static_cast<int32_t>(StateWord());
}

int32_t Random::Range(int32_t min, int32_t max) {
  const auto width = static_cast<uint64_t>(std::abs(int64_t{max} - min));
  const auto offset = static_cast<int64_t>((width * NextWord()) >> 32);
  return static_cast<int32_t>(min < max ? min + offset : min - offset);
}

float Random::Range(float min, float max) {
  return std::lerp(min, max, Value());
}

float Random::Value() {
  constexpr uint32_t kSteps = (1u << 24) - 1;
  return static_cast<float>(NextWord() & kSteps) / kSteps;
}

}  // namespace lh
