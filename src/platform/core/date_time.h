#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/enum_names.h"

namespace lh {

inline constexpr int64_t kTicksPerMillisecond = 10'000;
inline constexpr int64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;
inline constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
inline constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
inline constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

/// A length of time in ticks of 100 ns. It may be negative, and so are its parts then.
class TimeSpan {
 public:
  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t ticks) : m_ticks(ticks) {}

  static constexpr TimeSpan Min() { return TimeSpan(INT64_MIN); }
  static constexpr TimeSpan Max() { return TimeSpan(INT64_MAX); }

  /// To the nearest tick. What does not fit gives `Min()` or `Max()`.
  static TimeSpan FromDays(double days) { return FromUnits(days, kTicksPerDay); }
  static TimeSpan FromHours(double hours) { return FromUnits(hours, kTicksPerHour); }
  static TimeSpan FromMinutes(double minutes) { return FromUnits(minutes, kTicksPerMinute); }
  static TimeSpan FromSeconds(double seconds) { return FromUnits(seconds, kTicksPerSecond); }
  static TimeSpan FromMilliseconds(double milliseconds) { return FromUnits(milliseconds, kTicksPerMillisecond); }

  constexpr int64_t Ticks() const { return m_ticks; }

  /// The parts, as a clock would show them.
  int Days() const { return static_cast<int>(m_ticks / kTicksPerDay); }
  int Hours() const { return static_cast<int>(m_ticks % kTicksPerDay / kTicksPerHour); }
  int Minutes() const { return static_cast<int>(m_ticks % kTicksPerHour / kTicksPerMinute); }
  int Seconds() const { return static_cast<int>(m_ticks % kTicksPerMinute / kTicksPerSecond); }
  int Milliseconds() const { return static_cast<int>(m_ticks % kTicksPerSecond / kTicksPerMillisecond); }

  double TotalDays() const { return static_cast<double>(m_ticks) / kTicksPerDay; }
  double TotalHours() const { return static_cast<double>(m_ticks) / kTicksPerHour; }
  double TotalMinutes() const { return static_cast<double>(m_ticks) / kTicksPerMinute; }
  double TotalSeconds() const { return static_cast<double>(m_ticks) / kTicksPerSecond; }
  double TotalMilliseconds() const { return static_cast<double>(m_ticks) / kTicksPerMillisecond; }

  /// "01:02:03", with a sign, days ("2.01:02:03") and seven decimals only where needed.
  std::string ToString() const;

  constexpr TimeSpan operator-() const { return TimeSpan(-m_ticks); }
  constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(m_ticks + other.m_ticks); }
  constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(m_ticks - other.m_ticks); }
  TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
  TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
  auto operator<=>(const TimeSpan&) const = default;

 private:
  static TimeSpan FromUnits(double count, int64_t ticks_per_unit);

  int64_t m_ticks = 0;
};

LH_ENUM(Weekday, Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday);

/// A reading of a calendar and clock, in ticks since the start of year 1. It stays within the years 1 to 9999: a tick
/// count or a sum beyond them gives the nearest end. Comparisons and differences look at the ticks alone, whatever
/// the zone. `WallClock` tells the time now.
class DateTime {
 public:
  constexpr DateTime() = default;
  explicit DateTime(int64_t ticks);

  /// Throws `std::out_of_range` when there is no such date or time.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

  static constexpr DateTime Min() { return {}; }
  static DateTime Max() { return DateTime(INT64_MAX); }
  static DateTime UnixEpoch() { return DateTime(1970, 1, 1).AsUtc(); }
  static int DaysInMonth(int year, int month);

  /// Reads ISO 8601, "2026-1-31 9:00", "2026/01/31", "01/31/2026 09:00:00" (with AM or PM too) and RFC 1123. A text
  /// that names its zone ("Z", "GMT", "+02:00") gives the UTC value.
  static std::optional<DateTime> TryParse(std::string_view text);

  /// The same, but throws `std::invalid_argument`.
  static DateTime Parse(std::string_view text);

  constexpr int64_t Ticks() const { return m_ticks; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return TimeOfDay().Hours(); }
  int Minute() const { return TimeOfDay().Minutes(); }
  int Second() const { return TimeOfDay().Seconds(); }
  int Millisecond() const { return TimeOfDay().Milliseconds(); }

  /// 1 on the first of January.
  int DayOfYear() const;
  Weekday DayOfWeek() const;
  TimeSpan TimeOfDay() const { return TimeSpan(m_ticks % kTicksPerDay); }

  /// The midnight that began this day.
  DateTime Date() const { return *this - TimeOfDay(); }

  /// The mark changes no reading; it only puts the "Z" on the ISO text.
  bool IsUtc() const { return m_is_utc; }
  DateTime AsUtc() const;

  /// Keeps the day of the month, or takes the last day of a shorter month.
  DateTime AddMonths(int months) const;
  DateTime AddDays(double days) const { return *this + TimeSpan::FromDays(days); }
  DateTime AddHours(double hours) const { return *this + TimeSpan::FromHours(hours); }
  DateTime AddMinutes(double minutes) const { return *this + TimeSpan::FromMinutes(minutes); }
  DateTime AddSeconds(double seconds) const { return *this + TimeSpan::FromSeconds(seconds); }
  DateTime AddMilliseconds(double milliseconds) const { return *this + TimeSpan::FromMilliseconds(milliseconds); }

  /// The pattern knows yyyy, yy, MMMM, MMM, MM, M, dddd, ddd, dd, d, HH, H, hh, h, mm, m, ss, s, f to fffffff and tt,
  /// with English names. Anything else is copied.
  std::string ToString(std::string_view pattern = "MM/dd/yyyy HH:mm:ss") const;

  /// "2026-01-31T09:00:00.25Z": decimals only where needed.
  std::string ToIso8601() const;
  std::string ToRfc1123() const { return ToString("ddd, dd MMM yyyy HH:mm:ss") + " GMT"; }

  DateTime operator+(TimeSpan span) const;
  DateTime operator-(TimeSpan span) const { return *this + (span == TimeSpan::Min() ? TimeSpan::Max() : -span); }
  TimeSpan operator-(DateTime other) const { return TimeSpan(m_ticks - other.m_ticks); }
  DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
  bool operator==(const DateTime& other) const { return m_ticks == other.m_ticks; }
  auto operator<=>(const DateTime& other) const { return m_ticks <=> other.m_ticks; }

 private:
  int64_t m_ticks = 0;
  bool m_is_utc = false;
};

}  // namespace lh
