#pragma once

#include <cstdint>

namespace lh {

/// The engine's clocks, in seconds since start. They stand still during a frame and move only with `Advance`, so a run
/// on a fixed step repeats exactly.
class Time {
 public:
  /// The longest step that game time takes: after a stall the game slows down rather than jumps.
  static constexpr float kLongestDelta = 1.0f / 3;

  /// Game time, and its step into this frame; both follow the time scale.
  static float Now();
  static double PreciseNow();
  static float Delta();

  /// The step into this frame whatever the time scale.
  static float UnscaledDelta();

  /// Real time: neither scaled nor capped.
  static float Real();
  static double PreciseReal();

  static int64_t FrameCount();

  static float Scale();
  static void SetScale(float scale);

  /// Begins a frame; for the engine.
  static void Advance(double real_seconds);
};

}  // namespace lh
