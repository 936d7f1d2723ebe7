/*
 * Checks the release dates, the play time milestones, the choice of a rating prompt and the
 * version numbers that GlobalVars works out. Its inputs are shared state: the wall clock, the
 * store, the current user and the settings of the fixture. A test therefore sets these first, then
 * calls the refreshing or detecting method, and only then reads the result.
 */
#include "shell/data/global_vars.h"

#include <tuple>

#include "shell/data/db.h"
#include "shell/data/local_user.h"
#include "shell/player_data_test.h"

namespace lh {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using GlobalVarsTest = PlayerDataTest;

TEST_F(GlobalVarsTest, ContentIsReleasedEveryOtherFriday) {
  EXPECT_EQ(GlobalVars::GetNextFridayDate(DateTime(2026, 1, 31, 7)), DateTime(2026, 2, 6, 7));
  // 30 January 2026 is itself a Friday and is returned unchanged; the case above keeps its time of
  // day.
  EXPECT_EQ(GlobalVars::GetNextFridayDate(DateTime(2026, 1, 30)), DateTime(2026, 1, 30));

  // Both results lie whole fortnights after the first Friday: 6 February + 14 days, and 2 January
  // + 42 days, which is the first such step after the fixture's clock of 31 January.
  EXPECT_EQ(GlobalVars::GetNextUpgradeDate(DateTime(2026, 2, 3)), DateTime(2026, 2, 20));
  EXPECT_EQ(GlobalVars::GetNextUpgradeDate(DateTime(2026, 1, 1)), DateTime(2026, 2, 13));
}

TEST_F(GlobalVarsTest, PlayTimeCountsTheForegroundAndReportsEachMilestoneOnce) {
  GlobalVars::RefreshPlayTime();
  WallClock::Advance(TimeSpan::FromMinutes(21));
  GlobalVars::TryLogPlayTimeEvent();
  EXPECT_THAT(TakeReports("app"), ElementsAre("playgame_time_0", "playgame_time_1"));

  WallClock::Advance(TimeSpan::FromHours(3));
  // Restarts the count, so the three hours before it are not played time. The step back by an hour
  // adds nothing either, and the total stays at 21 minutes.
  GlobalVars::RefreshCheckPlayTime();
  WallClock::Advance(TimeSpan::FromHours(-1));
  GlobalVars::TryLogPlayTimeEvent();
  EXPECT_THAT(TakeReports("app"), IsEmpty());
  EXPECT_EQ(DB::GetInt("TotalPlayTime"), 21 * 60);

  // 21 + 20 = 41 minutes passes the mark at 40. This works only because the count went on from the
  // clock that was set back.
  WallClock::Advance(TimeSpan::FromMinutes(20));
  GlobalVars::TryLogPlayTimeEvent();
  EXPECT_THAT(TakeReports("app"), ElementsAre("playgame_time_2"));
  EXPECT_EQ(DB::GetInt("LogPlayTimeTag"), 40);
}

TEST_F(GlobalVarsTest, DecidesWhenToAskForARating) {
  struct Case {
    bool switchOn;
    int stage;
    int winsInARow;
    int stars;
    int rated;
    std::tuple<bool, bool, bool> firstSecondByLevel;
  };
  // Rows 2 and 3 each change one input of row 1: stage 10 is not above OpenRateUsLevel, and four
  // wins are too few. The last row differs from row 1 in the switch alone, which turns the first
  // prompt into the second.
  const Case cases[] = {
      {true, 11, 5, 4, 0, {true, false, false}},  {true, 10, 5, 4, 0, {false, false, false}},
      {true, 11, 4, 4, 0, {false, false, false}}, {true, 52, 0, 5, 0, {false, true, false}},
      {true, 80, 0, 5, 0, {false, true, true}},   {true, 80, 5, 5, 1, {false, false, false}},
      {true, 81, 5, 5, 0, {false, false, false}}, {false, 11, 5, 4, 0, {false, true, false}},
  };
  m_settings->OpenRateUsLevel = 10;
  DB::SetInt("FirstRateStage", 50);
  for (const Case& c : cases) {
    m_settings->moduleSwitch["RateUs"] = {"RateUs", c.switchOn};
    // These inputs outlive a case, so each row has to set them all before the decision is made.
    LocalUser::Current().AvailabeStage = c.stage;
    LocalUser::Current().passOnceTimeCount = c.winsInARow;
    DB::SetInt("RateStar", c.stars);
    DB::SetInt("RatedUser", c.rated);

    GlobalVars::DetectPopRateUs();

    const std::tuple decided(GlobalVars::NeedPopRateUsFirst(), GlobalVars::NeedPopRateUsSecond(),
                             GlobalVars::PopRateUsByLevel());
    EXPECT_EQ(decided, c.firstSecondByLevel) << "case " << &c - cases;
  }
}

TEST_F(GlobalVarsTest, TranslatesVersions) {
  const std::pair<const char*, int> cases[] = {
      {"1.2.3", 10203}, {"1.2", 10200}, {"1.2.3.4", 10203}, {"1..3", 0}, {"", 0}};
  for (const auto& [text, number] : cases) {
    EXPECT_EQ(GlobalVars::TranslateVersionNum(text), number) << text;
  }
}

}  // namespace
}  // namespace lh
