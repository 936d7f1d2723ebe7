/*
 * Covers calendar arithmetic, formatting and parsing of DateTime, then the wall clock that
 * supplies the current time. DateTime stops at its limits when arithmetic overshoots, but its
 * constructor throws on a date that does not exist. The wall clock is global state with two modes:
 * it follows the machine until it is set, and from then on moves with frames and explicit jumps.
 */
#include "platform/core/date_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "platform/core/wall_clock.h"
#include "support/engine_test.h"

namespace lh {
namespace {

TEST(DateTime, KnowsTheCalendar) {
  EXPECT_EQ(DateTime::UnixEpoch().Ticks(), 621355968000000000);
  EXPECT_EQ(DateTime(2026, 2, 1).DayOfWeek(), Weekday{0});
  EXPECT_EQ(DateTime(2024, 12, 31, 23, 59, 59).DayOfYear(), 366);
  // The day is cut to the length of the target month, so 31 January plus one month is 29 February
  // in a leap year.
  EXPECT_EQ(DateTime(2024, 1, 31, 8).AddMonths(1), DateTime(2024, 2, 29, 8));
  EXPECT_EQ(DateTime(2026, 1, 15).AddMonths(-13), DateTime(2024, 12, 15));
  // 2100 is divisible by 100 but not by 400, so it has no 29 February.
  EXPECT_THROW(DateTime(2100, 2, 29), std::out_of_range);
}

TEST(DateTime, StopsAtTheEndsOfItsRange) {
  EXPECT_EQ(DateTime(-5), DateTime::Min());
  EXPECT_EQ(DateTime::Min().AddMonths(-1), DateTime::Min());
  EXPECT_EQ(DateTime(2026, 1, 1).AddDays(1e300).ToIso8601(), "9999-12-31T23:59:59.9999999");
  EXPECT_EQ(DateTime(2026, 1, 1) - TimeSpan::Min(), DateTime::Max());
}

TEST(DateTime, WritesPatterns) {
  const DateTime time = DateTime(2026, 3, 9, 0, 5, 7).AddMilliseconds(40);
  EXPECT_EQ(time.ToString(), "03/09/2026 00:05:07");
  // "hh" is the 12-hour form, so midnight is written as 12; characters that are not part of the
  // pattern are copied.
  EXPECT_EQ(time.ToString("yyyyMMddhhmmss.fff_"), "20260309120507.040_");
  EXPECT_EQ(time.ToRfc1123(), "Mon, 09 Mar 2026 00:05:07 GMT");
  // 49.5 hours are 2 days, 1 hour and 30 minutes, with one sign in front of the whole.
  EXPECT_EQ((-TimeSpan::FromHours(49.5)).ToString(), "-2.01:30:00");
}

TEST(DateTime, ReadsTheUsualForms) {
  // Slashed dates that do not begin with the year are read month first. A zone offset is
  // subtracted, so 01:00 at +02:30 becomes 22:30 on the day before, and digits after the seventh
  // decimal are dropped without rounding. Only texts that state a zone give a result ending in Z.
  const std::pair<const char*, const char*> cases[] = {
      {"2021-4-1", "2021-04-01T00:00:00"},
      {" 2026/01/31 9:05 ", "2026-01-31T09:05:00"},
      {"01/02/2026 13:00:09", "2026-01-02T13:00:09"},
      {"1/2/2026 12:30 AM", "2026-01-02T00:30:00"},
      {"01/01/0001 00:00:00", "0001-01-01T00:00:00"},
      {"2026-01-01T01:00:00.123456789+02:30", "2025-12-31T22:30:00.1234567Z"},
      {"Sat, 31 Jan 2026 09:00:00 GMT", "2026-01-31T09:00:00Z"},
  };
  for (const auto& [text, iso] : cases) {
    EXPECT_EQ(DateTime::Parse(text).ToIso8601(), iso);
  }
  // Month 257 would pass as January if it were squeezed into one byte before the range check.
  for (const char* text : {"", "2026", "2026-02-30", "2026-257-01", "2026-01-31 24:00", "2026-01-31x",
                           "Sat, 31 Foo 2026", "99999999999-1-1"}) {
    EXPECT_FALSE(DateTime::TryParse(text)) << text;
  }
}

class WallClockTest : public EngineTest {
  // A clock left set would carry its time into later tests.
  void TearDown() override { WallClock::Reset(); }
};

TEST_F(WallClockTest, OnceSetMovesOnlyWithFramesAndJumps) {
  WallClock::Set(DateTime(2026, 1, 31, 23), TimeSpan::FromHours(2));
  RunSeconds(3);
  WallClock::Advance(TimeSpan::FromMinutes(1));
  // 23:00 plus three seconds of frames plus one minute; the two-hour offset then moves local time
  // into the next day.
  EXPECT_EQ(WallClock::UtcNow().ToString(), "01/31/2026 23:01:03");
  EXPECT_EQ(WallClock::Now().ToString(), "02/01/2026 01:01:03");
}

TEST_F(WallClockTest, OtherwiseFollowsTheMachineAndItsSummerTime) {
  EXPECT_NEAR((WallClock::UtcNow() - DateTime::UnixEpoch()).TotalSeconds(), static_cast<double>(std::time(nullptr)), 5);
  // In this notation CET-1 lies one hour ahead of UTC, and summer time runs from the last Sunday
  // of March to the last Sunday of October.
  setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  tzset();
  EXPECT_EQ(WallClock::ToLocal(DateTime(2026, 7, 1, 10)), DateTime(2026, 7, 1, 12));
  // On the very day of the change, 01:30 comes before the switch at 02:00 and so still has the
  // winter offset of one hour.
  EXPECT_EQ(WallClock::ToUtc(DateTime(2026, 3, 29, 1, 30)), DateTime(2026, 3, 29, 0, 30));
}

}  // namespace
}  // namespace lh
