/*
 * Pins the date arithmetic that events share: whole days and weeks from an origin, weekday
 * numbers, the latest given weekday, seconds left and countdown texts. The tables hand their
 * moment in as an argument, so their rows do not depend on the clock, and a single check leaves it
 * out to read the game's clock. Many rows sit at a border such as midnight or a Sunday, where an
 * off-by-one would show.
 */
#include "events/common/event_clock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "shell/player_data_test.h"

namespace lh {
namespace {

using DaysText = EventClock::DaysText;

class EventClockTest : public PlayerDataTest {};

TEST_F(EventClockTest, DaysAndWeeksFromAnOriginAreTruncatedTowardsZero) {
  // Weeks are the day count divided by 7 with the remainder dropped on both sides of zero: 1534 /
  // 7 gives 219, and -9 / 7 gives -1, not -2. Half a day before the origin is -0.5 days and counts
  // as 0, the same as the origin's own day.
  struct Case {
    DateTime origin;
    DateTime at;
    int days;
    int weeks;
  };
  const DateTime friday(2021, 11, 19);
  const DateTime monday(2021, 12, 6);
  const Case cases[] = {
      {friday, DateTime(2021, 11, 25, 23, 59), 6, 0}, {friday, DateTime(2021, 11, 26), 7, 1},
      {friday, DateTime(2021, 12, 4), 15, 2},         {friday, DateTime(2026, 1, 31, 9), 1534, 219},
      {friday, DateTime(2021, 11, 18, 12), 0, 0},  // half a day before
      {friday, DateTime(2021, 11, 10), -9, -1},       {monday, DateTime(2021, 12, 12, 23, 59), 6, 0},
      {monday, DateTime(2021, 12, 13), 7, 1},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.at.ToIso8601());
    EXPECT_EQ(EventClock::DaysFrom(entry.origin, entry.at), entry.days);
    EXPECT_EQ(EventClock::WeeksFrom(entry.origin, entry.at), entry.weeks);
  }
  // Without a moment, the game's clock: Saturday, 31 January 2026.
  EXPECT_EQ(EventClock::DaysFrom(friday), 1534);
}

TEST_F(EventClockTest, WeekdaysCountFromSundayOrMondayAndWeeksStartOnMonday) {
  // Sunday is 0 when counted from Sunday but 7 when counted from Monday, so it closes its week:
  // Sunday, 1 February 2026 belongs to the week that starts on Monday, 26 January. LatestDay
  // includes the day itself, cut to midnight: Friday the 30th at 10:00 gives the 30th, while
  // Monday the 26th goes back to Friday the 23rd.
  struct Case {
    DateTime at;
    int fromSunday;
    int fromMonday;
    DateTime latestFriday;
    DateTime latestSunday;
    DateTime startOfWeek;
  };
  const Case cases[] = {
      {DateTime(2026, 1, 31, 9), 6, 6, DateTime(2026, 1, 30), DateTime(2026, 1, 25), DateTime(2026, 1, 26)},
      {DateTime(2026, 2, 1, 23), 0, 7, DateTime(2026, 1, 30), DateTime(2026, 2, 1), DateTime(2026, 1, 26)},
      {DateTime(2026, 1, 26), 1, 1, DateTime(2026, 1, 23), DateTime(2026, 1, 25), DateTime(2026, 1, 26)},
      {DateTime(2026, 1, 30, 10), 5, 5, DateTime(2026, 1, 30), DateTime(2026, 1, 25), DateTime(2026, 1, 26)},
      {DateTime(2024, 5, 15, 18), 3, 3, DateTime(2024, 5, 10), DateTime(2024, 5, 12), DateTime(2024, 5, 13)},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.at.ToIso8601());
    EXPECT_EQ(EventClock::DayFromSunday(entry.at), entry.fromSunday);
    EXPECT_EQ(EventClock::DayFromMonday(entry.at), entry.fromMonday);
    EXPECT_EQ(EventClock::LatestDay(Weekday::Friday, entry.at), entry.latestFriday);
    EXPECT_EQ(EventClock::LatestDay(Weekday::Sunday, entry.at), entry.latestSunday);
    EXPECT_EQ(EventClock::StartOfWeek(entry.at), entry.startOfWeek);
  }
}

TEST_F(EventClockTest, AWeeklyCountdownRunsToTheEndOfSundayAndOnASundayToTheNextOne) {
  constexpr int kDay = EventClock::kSecondsPerDay;
  // The weekly value is the rest of today plus the whole days that follow. On Saturday at 9:00
  // that is 15 hours and one day for Sunday; on Sunday at 9:00 it is 15 hours and seven days,
  // because the countdown already aims at the next Sunday. Midnight on Monday has a full day left,
  // so the week comes to exactly 7 days.
  struct Case {
    DateTime at;
    int leftToday;
    int weekly;
  };
  const Case cases[] = {
      {DateTime(2026, 1, 31, 9), 15 * 3600, 15 * 3600 + kDay},
      {DateTime(2026, 1, 26), kDay, 7 * kDay},
      {DateTime(2026, 2, 1, 9), 15 * 3600, 15 * 3600 + 7 * kDay},
      {DateTime(2026, 2, 1, 23, 59, 59), 1, 1 + 7 * kDay},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.at.ToIso8601());
    EXPECT_EQ(EventClock::SecondsLeftToday(entry.at), entry.leftToday);
    EXPECT_EQ(EventClock::WeeklyCountdownSeconds(entry.at), entry.weekly);
  }
}

TEST_F(EventClockTest, CountdownTextsCountHoursOverDaysUntilMoreThanTwoDaysAreLeft) {
  // These tests have no texts: the day word is its key.
  const std::string day = "Text_Day";
  // 53 hours hold two whole days and still read as hours, while 73 hours hold three and read as a
  // day count with the odd hour dropped.
  const TimeSpan twoDaysFiveHours = TimeSpan::FromHours(53);
  const TimeSpan threeDaysOneHour = TimeSpan::FromHours(73);
  // Hidden keeps the hours even at 73, and a span below zero reads as 00:00:00 instead of carrying
  // a minus sign.
  struct Case {
    TimeSpan left;
    DaysText days;
    std::string text;
  };
  const Case cases[] = {
      {twoDaysFiveHours, DaysText::WithBlank, "53:00:00"},
      {twoDaysFiveHours + TimeSpan::FromSeconds(61), DaysText::Joined, "53:01:01"},
      {threeDaysOneHour, DaysText::WithBlank, "3 " + day},
      {threeDaysOneHour, DaysText::Joined, "3" + day},
      {threeDaysOneHour, DaysText::Hidden, "73:00:00"},
      {TimeSpan::FromSeconds(5), DaysText::WithBlank, "00:00:05"},
      {TimeSpan::FromSeconds(-5), DaysText::Hidden, "00:00:00"},
      {-threeDaysOneHour, DaysText::Joined, "00:00:00"},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.text);
    EXPECT_EQ(EventClock::CountdownText(entry.left, entry.days), entry.text);
  }
  // The overload that takes an end time subtracts the moment from it: 15 hours of the 31st and 24
  // of the 1st make 39. An end already past reads as zero.
  const DateTime at(2026, 1, 31, 9);
  EXPECT_EQ(EventClock::CountdownText(DateTime(2026, 2, 2), DaysText::Joined, at), "39:00:00");
  EXPECT_EQ(EventClock::CountdownText(DateTime(2026, 1, 30), DaysText::Joined, at), "00:00:00");
  // The missing day word gets logged. Taking the errors here accepts those from the localization
  // and fails on one from elsewhere.
  for (const std::string& error : TakeErrors()) {
    EXPECT_THAT(error, testing::HasSubstr("<LocalizationManager>"));
  }
}

}  // namespace
}  // namespace lh
