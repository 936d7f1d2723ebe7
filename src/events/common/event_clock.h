#pragma once

#include <string>

#include "platform/core/date_time.h"

namespace lh {

/// The calendar that the live events count with: the device's local clock, read as it stands (no zone), in whole days
/// that are truncated towards zero. Each operation reads the game's clock unless it is given a moment.
///
/// Events number their weekdays in two ways: Sunday 0 to Saturday 6 (`DayFromSunday`, the usual one), and Monday 1 to
/// Sunday 7 (`DayFromMonday`); their weeks run either from Sunday or from Monday (`StartOfWeek`).
class EventClock {
 public:
  /// How a countdown text writes what is left once more than two whole days are.
  enum class DaysText {
    Hidden,     ///< "53:00:00" however long.
    WithBlank,  ///< "3 days".
    Joined,     ///< "3days".
  };

  static constexpr int kSecondsPerDay = 86'400;
  static constexpr int kDaysPerWeek = 7;

  /// The game's local clock.
  static DateTime Now();

  /// Whole days from `origin` to `at`, truncated towards zero: less than a day either side of the origin is 0.
  static int DaysFrom(DateTime origin, DateTime at = Now());
  /// Whole weeks of `DaysFrom`, the same way.
  static int WeeksFrom(DateTime origin, DateTime at = Now());

  /// Sunday 0 to Saturday 6.
  static int DayFromSunday(DateTime at = Now());
  /// Monday 1 to Sunday 7.
  static int DayFromMonday(DateTime at = Now());
  /// The midnight that began the latest `day`, today included.
  static DateTime LatestDay(Weekday day, DateTime at = Now());
  /// The midnight that began the week's Monday: weeks run from Monday to Sunday, so a Sunday goes back six days.
  static DateTime StartOfWeek(DateTime at = Now());

  /// Seconds to the next midnight.
  static int SecondsLeftToday(DateTime at = Now());
  /// A weekly event's countdown: the rest of today and (7 - the day from Sunday) days more. It ends at the end of the
  /// coming Sunday; started on a Sunday, at the end of the next one.
  static int WeeklyCountdownSeconds(DateTime at = Now());

  /// "{hours}:{mm}:{ss}", the hours counting the whole days too; with `days` shown and more than two whole days left,
  /// the days and the word "Text_Day" instead. A time below zero shows "00:00:00": an event may end between two
  /// refreshes, and its text waits at zero until the next start or home entry ends it.
  static std::string CountdownText(TimeSpan left, DaysText days);
  /// The same for the time from `at` to `end`.
  static std::string CountdownText(DateTime end, DaysText days, DateTime at = Now());
};

}  // namespace lh
