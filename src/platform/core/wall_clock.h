#pragma once

#include "platform/core/date_time.h"

namespace lh {

/// The date and time of day. It follows the machine's clock and zone until it is set; from then on it moves only with
/// the frames and with `Advance`, so that a run can be repeated.
class WallClock {
 public:
  static DateTime UtcNow();

  /// Local time.
  static DateTime Now() { return ToLocal(UtcNow()); }
  static DateTime ToLocal(DateTime utc);
  static DateTime ToUtc(DateTime local);

  /// Local time is then `utc` plus `utc_offset`.
  static void Set(DateTime utc, TimeSpan utc_offset = {});

  /// Jumps forwards or backwards, whether the clock is set or not.
  static void Advance(TimeSpan span);

  /// The engine's call for each frame's real time, which a set clock follows.
  static void Tick(double seconds);

  /// Back to the machine's clock and zone.
  static void Reset();
};

}  // namespace lh
