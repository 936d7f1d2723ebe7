/*
 * Launches the app again and again under a set clock and checks the player record that it keeps in
 * Prefs and in the static fields of App. Each StartApp within a test counts as one more launch:
 * the scene is built anew while Prefs stay, which is how install, normal start and upgrade are
 * told apart. The daily logic moves on only when RefreshAppLanuchInfo counts a login, so the login
 * tests set the day, raise a login and read the hooks that TestApp noted.
 */
#include "framework/framework_test.h"
#include "platform/core/wall_clock.h"
#include "platform/store/prefs.h"

namespace lh {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class AppPlayerTest : public FrameworkTest {
 protected:
  void StartBuild(int number, const AppSkin& skin = AppSkin::Starloft()) {
    m_changeBuild = [&](BuildSettings& build) {
      build.BuildVersionNum = number;
      build.Skin = &skin;
    };
    StartApp();
  }

  /// The hooks that the login raises.
  static std::vector<std::string> LogInOn(DateTime day) {
    WallClock::Set(day);
    // Drops what earlier steps raised, so that the result holds just the hooks of the login below.
    TakeHooks();
    TheApp().RefreshAppLanuchInfo();
    return TakeHooks();
  }
};

TEST_F(AppPlayerTest, TellsInstallsFromNormalStartsAndUpgrades) {
  StartBuild(20);
  const int group = App::ABUser;
  EXPECT_EQ(App::installState, App::InstallState::Install);
  EXPECT_TRUE(Prefs::HasKey("OpenStory"));

  // 49 hours are 2940 minutes, or two days and an hour. The begun third day counts, which gives an
  // LT of 3.
  WallClock::Advance(TimeSpan::FromHours(49));
  StartBuild(20);
  EXPECT_EQ(App::installState, App::InstallState::Normal);
  EXPECT_TRUE(App::isVersionNewUser);
  EXPECT_EQ(App::PlayMinutes, 49 * 60);
  EXPECT_EQ(App::LT, 3);
  EXPECT_FALSE(Prefs::HasKey("FixRoomAB"));

  // The starts now ran builds 20, 20, 30 and 10. Going back to a lower number still counts as an
  // upgrade, and FirstVersionNum keeps the build of the install.
  StartBuild(30);
  StartBuild(10);
  EXPECT_EQ(App::installState, App::InstallState::Upgrade);
  EXPECT_FALSE(App::isVersionNewUser);
  EXPECT_EQ(App::FirstVersionNum, 20);
  EXPECT_EQ(App::LastVersionNum, 30);
  EXPECT_EQ(App::OpenAppCount, 4);
  EXPECT_EQ(App::ABUser, group);
  EXPECT_EQ(Prefs::GetInt("FixRoomAB"), 1);
}

TEST_F(AppPlayerTest, OtherEditionsGetNeitherTheStoryNorThePinnedRooms) {
  // Going from build 1 to 2 is the kind of change that writes FixRoomAB in the default skin, so
  // its absence below is due to the skin.
  StartBuild(1, AppSkin::Skin2());
  StartBuild(2, AppSkin::Skin2());
  EXPECT_FALSE(Prefs::HasKey("OpenStory"));
  EXPECT_FALSE(Prefs::HasKey("FixRoomAB"));
}

TEST_F(AppPlayerTest, AnUnreadableRegistrationDayStartsAnew) {
  // RegDay holds clock ticks as text. This text can't be parsed, so the start writes the present
  // ticks and the play time begins at 0 again.
  Prefs::SetString("RegDay", "yesterday");
  StartApp();
  EXPECT_EQ(App::PlayMinutes, 0);
  EXPECT_EQ(Prefs::GetString("RegDay"), std::to_string(WallClock::Now().Ticks()));
}

TEST_F(AppPlayerTest, TheLifeTimeDayStopsAt720) {
  constexpr int kDay = 1440;
  // Less than one day gives 1, even for negative minutes. From a full day on, days are rounded up
  // but come to at least 2: 1440 and 2880 minutes both give 2, and 2881 gives 3.
  const std::pair<int, int> cases[] = {{-5, 1},           {kDay - 1, 1},     {kDay, 2},        {2 * kDay, 2},
                                       {2 * kDay + 1, 3}, {720 * kDay, 720}, {900 * kDay, 720}};
  for (const auto& [minutes, day] : cases) {
    EXPECT_EQ(App::GetLT(minutes), day) << minutes;
  }
}

TEST_F(AppPlayerTest, CountsLoginsDaysAndStreaks) {
  StartApp();
  EXPECT_THAT(LogInOn({2026, 3, 1}), ElementsAre("OnTodayLogin"));
  EXPECT_THAT(LogInOn({2026, 3, 1}), ElementsAre("OnTodayLogin"));
  EXPECT_EQ(App::TodayLoginCount, 2);

  // A gap of one day keeps the streak, which grows to 2, while the count for the day starts again
  // at 1.
  EXPECT_THAT(LogInOn({2026, 3, 2}), ElementsAre("OnContinuousLogin False", "OnLoginDayChange 1", "OnTodayLogin"));
  EXPECT_EQ(Prefs::GetInt("ContinuousLoginCount"), 2);
  EXPECT_EQ(Prefs::GetInt("TodayLoginCount"), 1);

  // Three days after the last login the streak is broken and restarts at 1. TotalLoginCount is 3
  // after four logins, since it counts the days (March 1, 2 and 5).
  EXPECT_THAT(LogInOn({2026, 3, 5}), ElementsAre("OnContinuousLogin True", "OnLoginDayChange 3", "OnTodayLogin"));
  EXPECT_EQ(Prefs::GetInt("ContinuousLoginCount"), 1);
  EXPECT_EQ(Prefs::GetInt("TotalLoginCount"), 3);
}

TEST_F(AppPlayerTest, MeasuresTheGapAcrossYearEnds) {
  StartApp();
  // 2028 is a leap year with 366 days, so its first and last day lie 365 apart. From its last day
  // to the first of 2030 it is one day plus the 365 of 2029, hence 366.
  const std::tuple<DateTime, DateTime, int> cases[] = {{{2026, 12, 31}, {2027, 1, 1}, 1},
                                                       {{2028, 12, 31}, {2029, 1, 1}, 1},
                                                       {{2028, 12, 30}, {2029, 1, 1}, 2},
                                                       {{2028, 1, 1}, {2028, 12, 31}, 365},
                                                       {{2028, 12, 31}, {2030, 1, 1}, 366}};
  for (const auto& [before, after, gap] : cases) {
    // The jump from the previous case to this day may raise hooks too; the next LogInOn throws
    // them away.
    LogInOn(before);
    EXPECT_THAT(LogInOn(after), testing::Contains("OnLoginDayChange " + std::to_string(gap))) << before.ToString();
  }
}

TEST_F(AppPlayerTest, DailyLogicRunsOnceOnEachCountedDay) {
  StartApp();
  // Before a login has been counted there is no day for which the logic could run.
  EXPECT_FALSE(App::StartPerDayLogic("Gift"));
  LogInOn({2026, 3, 1});
  // The longer name goes first because it contains the shorter one: Gift must still count as not
  // yet run.
  EXPECT_TRUE(App::StartPerDayLogic("GiftBox"));
  EXPECT_TRUE(App::StartPerDayLogic("Gift"));
  EXPECT_FALSE(App::StartPerDayLogic("GiftBox"));

  // A new date on the clock isn't enough. Until a login counts the day, even a name that hasn't
  // been used is refused.
  WallClock::Advance(TimeSpan::FromDays(1));
  EXPECT_FALSE(App::StartPerDayLogic("Other"));
  LogInOn({2026, 3, 2});
  EXPECT_TRUE(App::StartPerDayLogic("Gift"));
}

TEST_F(AppPlayerTest, NormalExcludesTheOtherUserTypes) {
  StartApp();
  App::SetUserType(App::UserType::Purchased);
  App::SetUserType(App::UserType::HighValue);
  // The second start shows that the types were saved, and that they add up as flags: 4 + 64 = 68.
  // Setting Normal then replaces both with 1.
  StartApp();
  EXPECT_EQ(static_cast<int>(App::GetUserType()), 4 + 64);
  App::SetUserType(App::UserType::Normal);
  EXPECT_EQ(Prefs::GetInt("App_UserType"), 1);
}

TEST_F(AppPlayerTest, EachReasonScoresOnce) {
  // Five calls with three different reasons leave a score of 10 and a single error, so the repeats
  // add nothing.
  for (const char* reason : {"Purchase", "Purchase", "BattlePass", "Luck", "Luck"}) {
    App::AddHighValueUserScore(reason);
  }
  EXPECT_EQ(Prefs::GetInt("HighValueUserScore"), 10);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("can not be empty")));
}

}  // namespace
}  // namespace lh
