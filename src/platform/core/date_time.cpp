/*
 * Does calendar arithmetic on a single count of ticks, where tick 0 is the start of 1 January of
 * year 1. A DateTime keeps its count between 0 and kLastTick: the constructor from parts throws on
 * a date that does not exist, while the one from ticks and operator+ stop at the nearer end. Year,
 * month and day are not stored but worked out from the count through std::chrono at each call.
 */
#include "platform/core/date_time.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>

namespace lh {
namespace {

namespace chrono = std::chrono;

constexpr int kLastYear = 9999;
constexpr int kMonthsPerYear = 12;
constexpr chrono::sys_days kFirstDay = chrono::year(1) / 1 / 1;
constexpr int64_t kLastTick =
    (chrono::sys_days(chrono::year(kLastYear + 1) / 1 / 1) - kFirstDay).count() * kTicksPerDay - 1;

chrono::sys_days DayOf(int64_t ticks) {
  return kFirstDay + chrono::days(ticks / kTicksPerDay);
}

bool Within(int value, int first, int last) {
  return value >= first && value <= last;
}

}  // namespace

TimeSpan TimeSpan::FromUnits(double count, int64_t ticks_per_unit) {
  // A long double holds every tick count exactly.
  const long double ticks = std::round(static_cast<long double>(count) * ticks_per_unit);
  // NaN fails this test as well as counts that are too large, and casting either to int64_t would
  // be undefined.
  if (std::abs(ticks) < static_cast<long double>(INT64_MAX)) {
    return TimeSpan(static_cast<int64_t>(ticks));
  }
  return std::isnan(count) ? TimeSpan() : count < 0 ? Min() : Max();
}

std::string TimeSpan::ToString() const {
  // The remainder is taken first, as the absolute value of the lowest int64_t does not fit.
  const int64_t fraction = std::abs(m_ticks % kTicksPerSecond);
  return fmt::format("{}{}{:02}:{:02}:{:02}{}", m_ticks < 0 ? "-" : "",
                     Days() != 0 ? fmt::format("{}.", std::abs(Days())) : "", std::abs(Hours()), std::abs(Minutes()),
                     std::abs(Seconds()), fraction != 0 ? fmt::format(".{:07}", fraction) : "");
}

DateTime::DateTime(int64_t ticks) : m_ticks(std::clamp<int64_t>(ticks, 0, kLastTick)) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
  // The day is tested last, as DaysInMonth needs a month from 1 to 12.
  const bool is_date =
      Within(year, 1, kLastYear) && Within(month, 1, kMonthsPerYear) && Within(day, 1, DaysInMonth(year, month));
  if (!is_date || !Within(hour, 0, 23) || !Within(minute, 0, 59) || !Within(second, 0, 59)) {
    throw std::out_of_range(fmt::format("There is no {}-{}-{} {}:{}:{}", year, month, day, hour, minute, second));
  }
  const int64_t days = (chrono::sys_days(chrono::year(year) / month / day) - kFirstDay).count();
  m_ticks = days * kTicksPerDay + hour * kTicksPerHour + minute * kTicksPerMinute + second * kTicksPerSecond;
}

int DateTime::DaysInMonth(int year, int month) {
  return static_cast<int>(unsigned((chrono::year(year) / month / chrono::last).day()));
}

int DateTime::Year() const {
  return int(chrono::year_month_day(DayOf(m_ticks)).year());
}

int DateTime::Month() const {
  return static_cast<int>(unsigned(chrono::year_month_day(DayOf(m_ticks)).month()));
}

int DateTime::Day() const {
  return static_cast<int>(unsigned(chrono::year_month_day(DayOf(m_ticks)).day()));
}

int DateTime::DayOfYear() const {
  // The time of day drops out with Days(): 1 February at 18:00 is 31 whole days after 1 January,
  // so it is day 32.
  return (*this - DateTime(Year(), 1, 1)).Days() + 1;
}

Weekday DateTime::DayOfWeek() const {
  // Relies on Weekday counting from Sunday as 0, as c_encoding does.
  return static_cast<Weekday>(chrono::weekday(DayOf(m_ticks)).c_encoding());
}

DateTime DateTime::AsUtc() const {
  DateTime marked = *this;
  marked.m_is_utc = true;
  return marked;
}

DateTime DateTime::AddMonths(int months) const {
  // Counts months from year 0. For 31 January 2023 plus 1 month it is 2023 * 12 + 0 + 1 = 24277,
  // which splits into year 2023 and remainder 1, so February; the day is then cut to 28.
  const int64_t index = int64_t{Year()} * kMonthsPerYear + (Month() - 1) + months;
  const int year = static_cast<int>(index / kMonthsPerYear);
  if (!Within(year, 1, kLastYear)) {
    return *this + (months < 0 ? TimeSpan::Min() : TimeSpan::Max());
  }
  const int month = static_cast<int>(index % kMonthsPerYear) + 1;
  return *this + (DateTime(year, month, std::min(Day(), DaysInMonth(year, month))) - Date());
}

DateTime DateTime::operator+(TimeSpan span) const {
  DateTime sum = *this;
  // Limiting the span before adding keeps the sum from overflowing, even for TimeSpan::Max().
  sum.m_ticks += std::clamp(span.Ticks(), -m_ticks, kLastTick - m_ticks);
  return sum;
}

}  // namespace lh
