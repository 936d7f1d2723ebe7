/*
 * Checks which stages are released on a given day and how long a released level counts as hard.
 * The schedule has a start date and a list of caps, and a further entry opens every second Friday;
 * before the first one the default of the settings holds. Days are counted from Friday, 3 January
 * 2025, the first Friday after the start date. ChooseCap also remembers its answer in the store.
 */
#include "platform/core/wall_clock.h"
#include "platform/store/prefs.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "support/engine_test.h"

namespace lh {
namespace {

class ReleaseScheduleTest : public EngineTest {
 protected:
  ReleaseScheduleTest() {
    LumenhalleApp::SettingData = std::make_shared<LumenhallSettingData>();
    LumenhalleApp::SettingData->DefaultStageToRoom = {200, 1, 1};
  }

  static void GoToDay(double daysAfterFirstFriday) {
    WallClock::Set(DateTime(2025, 1, 3).AddDays(daysAfterFirstFriday));
  }

  /// From a Wednesday.
  StageToRoomList m_schedule{"2025-01-01", {{220, 1, 2}, {240, 1, 3}, {260, 2, 1}}};
};

TEST_F(ReleaseScheduleTest, ReleasesAnEntryEveryOtherFriday) {
  // The first entry opens on day 14, the second on day 28; at 13.9 the default of 200 still holds.
  // After the last entry the cap stays at 260.
  const std::pair<double, int> capsByDay[] = {{-40, 200}, {13.9, 200}, {14, 220}, {27.9, 220}, {28, 240}, {900, 260}};
  for (const auto& [day, cap] : capsByDay) {
    GoToDay(day);
    EXPECT_EQ(m_schedule.GetMaxStageNumToRoom().MaxStageCount, cap) << day;
  }
  EXPECT_EQ(StageToRoomList().GetMaxStageNumToRoom().MaxStageCount, 200);
  EXPECT_EQ(m_schedule.Get(240).MaxRoomOrder, 3);
  // Get wants an exact cap, so 241 falls back to the default.
  EXPECT_EQ(m_schedule.Get(241).MaxStageCount, 200);
}

TEST_F(ReleaseScheduleTest, AClockSetBackTakesNoContentAway) {
  GoToDay(28);
  EXPECT_EQ(m_schedule.ChooseCap().MaxStageCount, 240);
  GoToDay(0);
  // The date alone would give 200 again, but the cap stored by the first call wins.
  EXPECT_EQ(m_schedule.ChooseCap().MaxStageCount, 240);
  EXPECT_EQ(Prefs::GetInt("LastMaxStageNum"), 240);
}

TEST_F(ReleaseScheduleTest, AStoredCapThatNoEntryHasLeavesTheDatesCap) {
  Prefs::SetInt("LastMaxStageNum", 250);
  GoToDay(14);
  EXPECT_EQ(m_schedule.ChooseCap().MaxStageCount, 220);
}

TEST_F(ReleaseScheduleTest, ALevelIsHardForAMonthAfterItsRelease) {
  // The days are calendar months: 3 January to 3 February is day 31, 17 January to 17 February is
  // day 45. From 31 January the month ends on 28 February, day 56.
  const std::pair<int, int> lastHardDays[] = {{140, 31}, {200, 31}, {210, 45}, {220, 56}, {260, 31}};
  for (const auto& [level, day] : lastHardDays) {
    GoToDay(day);
    EXPECT_TRUE(m_schedule.IsHighDifficulty(level)) << level;
    GoToDay(day + 0.01);
    EXPECT_FALSE(m_schedule.IsHighDifficulty(level)) << level;
  }
  GoToDay(0);
  EXPECT_FALSE(m_schedule.IsHighDifficulty(139));
}

}  // namespace
}  // namespace lh
