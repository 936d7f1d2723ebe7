#pragma once

#include <cstdint>

namespace lh {

/// The shared random generator. Its whole state is one 32-bit word, so a private stream is just a saved word: set it,
/// draw, and read it back. Until it is seeded, it starts somewhere else on every run. Not for secrets.
class Random {
 public:
  static void SetSeed(int32_t seed);

  /// The state as it is now; `SetSeed` with it repeats the draws that follow.
  static int32_t GetSeed();

  /// From `min` up to but without `max`; `min` when they are equal. Reversed ends count down from `min`.
  static int32_t Range(int32_t min, int32_t max);

  /// From `min` to `max`, both included.
  static float Range(float min, float max);

  /// From 0 to 1, both included.
  static float Value();
};

}  // namespace lh
