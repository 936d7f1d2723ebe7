#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <stdexcept>

#include "platform/core/date_time.h"
#include "platform/core/text.h"

namespace lh {
namespace {

constexpr size_t kShortName = 3;
constexpr size_t kFractionDigits = 7;
constexpr int kNoon = 12;
constexpr std::array<std::string_view, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                          "May",       "June",     "July",     "August",
                                                          "September", "October",  "November", "December"};

/// What a run of one pattern letter stands for.
std::string Field(const DateTime& time, char letter, size_t count) {
  const auto number = [&](int value) { return fmt::format("{:0{}}", value, count); };
  const auto name = [&](std::string_view full) {
    return std::string(full.substr(0, count == kShortName ? count : full.npos));
  };
  switch (letter) {
    case 'y':
      return number(count <= 2 ? time.Year() % 100 : time.Year());
    case 'M':
      return count < kShortName ? number(time.Month()) : name(kMonthNames[time.Month() - 1]);
    case 'd':
      return count < kShortName ? number(time.Day()) : name(EnumName(time.DayOfWeek()));
    case 'H':
      return number(time.Hour());
    case 'h':
      return number((time.Hour() + kNoon - 1) % kNoon + 1);
    case 'm':
      return number(time.Minute());
    case 's':
      return number(time.Second());
    case 'f':
      return fmt::format("{:07}", time.Ticks() % kTicksPerSecond).substr(0, count);
    case 't':
      return std::string(time.Hour() < kNoon ? "AM" : "PM").substr(0, count);
    default:
      return std::string(count, letter);
  }
}

/// Reads one date text from left to right. Whatever is amiss throws a `std::logic_error`.
class DateReader {
 public:
  explicit DateReader(std::string_view text) : m_rest(Trim(text)) {}

  DateTime Read() {
    DateTime time = m_rest.find(", ") == kShortName ? NamedDate() : NumericDate();
    if (Take("T") || Take(" ")) {
      time += TimeOfDay();
    }
    if (const std::optional<TimeSpan> offset = Zone()) {
      time = (time - *offset).AsUtc();
    }
    Require(m_rest.empty());
    return time;
  }

 private:
  static void Require(bool condition) {
    if (!condition) {
      throw std::invalid_argument("Not a date");
    }
  }

  bool Take(std::string_view word) {
    const bool found = EqualsIgnoreCase(m_rest.substr(0, word.size()), word);
    m_rest.remove_prefix(found ? word.size() : 0);
    return found;
  }

  std::string_view Digits() {
    const std::string_view digits = m_rest.substr(0, m_rest.find_first_not_of("0123456789"));
    Require(!digits.empty());
    m_rest.remove_prefix(digits.size());
    return digits;
  }

  int Number() { return Parse<int>(Digits()); }

  int NumberAfter(std::string_view separator) {
    Require(Take(separator));
    return Number();
  }

  DateTime NumericDate() {
    const std::string_view first = Digits();
    const std::string_view separator = m_rest.substr(0, 1);
    Require(Contains("-/.", separator));
    const int second = NumberAfter(separator);
    const int third = NumberAfter(separator);
    const bool year_first = first.size() > 2;
    return year_first ? DateTime(Parse<int>(first), second, third) : DateTime(third, Parse<int>(first), second);
  }

  /// "Sat, 31 Jan 2026"
  DateTime NamedDate() {
    m_rest.remove_prefix(kShortName);
    const int day = NumberAfter(", ");
    Require(Take(" "));
    const auto month = std::ranges::find_if(kMonthNames, [&](auto name) { return Take(name.substr(0, kShortName)); });
    return DateTime(NumberAfter(" "), static_cast<int>(month - kMonthNames.begin()) + 1, day);
  }

  TimeSpan TimeOfDay() {
    m_rest = Trim(m_rest);
    int hour = Number();
    const int minute = NumberAfter(":");
    const int second = Take(":") ? Number() : 0;
    std::string fraction(Take(".") ? Digits() : "");
    fraction.resize(kFractionDigits, '0');
    m_rest = Trim(m_rest);
    if (const bool afternoon = Take("PM"); afternoon || Take("AM")) {
      Require(hour <= kNoon);
      hour = hour % kNoon + (afternoon ? kNoon : 0);
    }
    return TimeSpan(DateTime(1, 1, 1, hour, minute, second).Ticks() + Parse<int>(fraction));
  }

  std::optional<TimeSpan> Zone() {
    constexpr int kFarthestHours = 14;
    if (Take("Z") || Take("GMT") || Take("UTC")) {
      return TimeSpan();
    }
    const bool behind = Take("-");
    if (!behind && !Take("+")) {
      return std::nullopt;
    }
    const std::string_view digits = Digits();
    const int hours = Parse<int>(digits.substr(0, 2));
    const int minutes = digits.size() > 2 ? Parse<int>(digits.substr(2)) : Take(":") ? Number() : 0;
    Require(hours <= kFarthestHours);
    const TimeSpan offset = DateTime(1, 1, 1, hours, minutes).TimeOfDay();
    return behind ? -offset : offset;
  }

  std::string_view m_rest;
};

}  // namespace

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
  try {
    return DateReader(text).Read();
  } catch (const std::logic_error&) {
    return std::nullopt;
  }
}

DateTime DateTime::Parse(std::string_view text) {
  if (const std::optional<DateTime> time = TryParse(text)) {
    return *time;
  }
  throw std::invalid_argument(fmt::format("\"{}\" is not a date", text));
}

std::string DateTime::ToString(std::string_view pattern) const {
  std::string text;
  while (!pattern.empty()) {
    const size_t count = std::min(pattern.find_first_not_of(pattern.front()), pattern.size());
    text += Field(*this, pattern.front(), count);
    pattern.remove_prefix(count);
  }
  return text;
}

std::string DateTime::ToIso8601() const {
  std::string fraction = ToString(".fffffff");
  fraction.erase(fraction.find_last_not_of(".0") + 1);
  return ToString("yyyy-MM-ddTHH:mm:ss") + fraction + (m_is_utc ? "Z" : "");
}

}  // namespace lh
