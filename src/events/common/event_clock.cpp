/*
 * Derives day counts, week starts and countdowns by plain arithmetic on the moments passed in. The
 * week functions build on DayFromSunday, and both countdown texts end in the TimeSpan form, so a
 * change there reaches them all.
 */
#include "events/common/event_clock.h"

#include <algorithm>

#include "framework/localization/localization_manager.h"
#include "shell/data/global_vars.h"
#include "shell/time/string_helper.h"

namespace lh {
namespace {

constexpr int kFewestDaysWrittenAsDays = 3;

}  // namespace

DateTime EventClock::Now() {
  return GlobalVars::TimeNow();
}

int EventClock::DaysFrom(DateTime origin, DateTime at) {
  return (at - origin).Days();
}

int EventClock::WeeksFrom(DateTime origin, DateTime at) {
  return DaysFrom(origin, at) / kDaysPerWeek;
}

int EventClock::DayFromSunday(DateTime at) {
  return static_cast<int>(at.DayOfWeek());
}

int EventClock::DayFromMonday(DateTime at) {
  const int fromSunday = DayFromSunday(at);
  return fromSunday == 0 ? kDaysPerWeek : fromSunday;
}

DateTime EventClock::LatestDay(Weekday day, DateTime at) {
  // Adding a week before the remainder keeps the result from 0 to 6. On a Monday, asking for
  // Thursday gives (1 - 4 + 7) % 7 = 4 days back; asking for Monday gives 0.
  const int back = (DayFromSunday(at) - static_cast<int>(day) + kDaysPerWeek) % kDaysPerWeek;
  return at.Date().AddDays(-back);
}

DateTime EventClock::StartOfWeek(DateTime at) {
  return LatestDay(Weekday::Monday, at);
}

int EventClock::SecondsLeftToday(DateTime at) {
  // The part of a second already begun is dropped from the time of day, so the result runs from
  // 86400 at midnight down to 1, never 0.
  return kSecondsPerDay - static_cast<int>(at.TimeOfDay().Ticks() / kTicksPerSecond);
}

int EventClock::WeeklyCountdownSeconds(DateTime at) {
  // On a Saturday at noon this is 43200 + 1 * 86400 = 129600 seconds, the end of Sunday.
  return SecondsLeftToday(at) + (kDaysPerWeek - DayFromSunday(at)) * kSecondsPerDay;
}

std::string EventClock::CountdownText(TimeSpan left, DaysText days) {
  left = std::max(left, TimeSpan());
  // Two days and 23 hours still show as hours; three days and five hours show as 3 with the day
  // word, and the five hours are dropped.
  if (days == DaysText::Hidden || left.Days() < kFewestDaysWrittenAsDays) {
    return StringHelper::GetTimeCountDownString(left);
  }
  const std::string blank = days == DaysText::WithBlank ? " " : "";
  return std::to_string(left.Days()) + blank + LocalizationManager::GetLocalizationStr("Text_Day");
}

std::string EventClock::CountdownText(DateTime end, DaysText days, DateTime at) {
  return CountdownText(end - at, days);
}

}  // namespace lh
