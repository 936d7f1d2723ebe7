#pragma once

#include <cstdint>

namespace lh {

/// A stream of random numbers that comes out the same from the same seed, so that a level can be played again.
///
/// The stream is one saved word of the shared generator, `Random`. Each draw loads the word and saves it again, so
/// streams never disturb each other; a direct draw from `Random` carries on from the last stream that drew.
class GameRandom {
 public:
  /// Starts wherever the shared generator is now.
  GameRandom();
  /// Seeds the shared generator too.
  explicit GameRandom(int32_t aSeed);

  /// From 0 to 9999.
  int32_t Next();
  /// From `aMin` up to but without `aMax`; `aMin` when they are equal.
  int32_t Next(int32_t aMin, int32_t aMax);
  int32_t Range(int32_t aMin, int32_t aMax) { return Next(aMin, aMax); }
  /// From `min` to `max`, both included.
  float Next(float min, float max);

  /// The state as it is now; `SetSeed` with it repeats the draws that follow.
  int32_t GetSeed() const { return m_seed; }
  void SetSeed(int32_t seed) { m_seed = seed; }

 private:
  int32_t m_seed;
};

}  // namespace lh
