/*
 * Tests a win streak that climbs to five, falls to nothing with one loss and gives bombs by its
 * height. Starting a level sets the stored progress to 0 while TmpProgress holds the streak; the
 * end of the level writes the raised streak back after a win, or clears it after a loss.
 * OnGameStart must therefore come before OnGameEnd, as Play does it. The later tests drive the
 * same manager through its daily reports, its alternating weeks and its countdown by moving the
 * wall clock.
 */
#include "events/rocket_assisted/rocket_assisted_manager.h"

#include <string>
#include <vector>

#include "events/rewards_test.h"
#include "events/rocket_assisted/rocket_assisted_setting.h"
#include "platform/core/wall_clock.h"
#include "shell/data/db.h"

namespace lh {
namespace {

using Config = RocketAssistedSetting::RocketAssistedConfig;

/// `count` bombs.
std::vector<CommonReward> Bombs(int count) {
  // Builds a single reward entry, so the count read from the front entry in the tests tells which
  // configuration was chosen.
  CommonReward bombs;
  bombs.type = ResType::Item;
  bombs.gameItem = GameItem::ItemPreGame_Bomb;
  bombs.count = count;
  return {bombs};
}

class RocketAssistedTest : public RewardsTest {
 protected:
  RocketAssistedTest() {
    m_settings->moduleSwitch["RocketAssisted"] = {.cloudKey = "RocketAssisted", .state = true};
    m_settings->OpenSettingSailLevel = 25;
    m_settings->OpenSettingSailLevelUserB = 25;
    // Streak 3 has two entries on purpose, with 2 and 4 bombs, so a test can tell which one is
    // taken. Streaks 4 and 5 have none.
    m_settings->Record(rocketAssistedSetting).m_configs = {{1, Bombs(1)}, {2, Bombs(1)}, {3, Bombs(2)}, {3, Bombs(4)}};
    LocalUser::Current().SetAvailabeStage(30);
  }

  /// A level played from start to end, as the level controller reports it.
  void Play(RocketAssistedManager& rocket, bool win) {
    rocket.OnGameStart();
    // The stored value must be 0 while the level runs, or leaving in the middle would keep the
    // streak.
    EXPECT_EQ(rocket.Progress(), 0);
    rocket.OnGameEnd(win);
  }

  std::vector<std::string> Events() {
    std::vector<std::string> events;
    // Taking the reports also empties them, so each call returns what came since the one before;
    // design reports of other kinds are dropped.
    for (const std::string& report : TakeReports("design")) {
      if (report.starts_with("rocket")) {
        events.push_back(report);
      }
    }
    return events;
  }
};

TEST_F(RocketAssistedTest, WinsRaiseTheStreakToFiveAndALossTakesItAll) {
  RocketAssistedManager rocket;
  const int expected[] = {1, 2, 3, 4, 5, 5, 5};
  for (const int streak : expected) {
    rocket.needPlayEffectOnUIStage = false;
    // Read before the level, because the win changes TmpProgress. The first five wins start at 0
    // to 4 and raise the effect flag; the sixth and seventh start at 5 and must leave it false.
    const bool rose = rocket.TmpProgress < RocketAssistedManager::kFullStreak;
    Play(rocket, true);
    EXPECT_EQ(rocket.TmpProgress, streak);
    EXPECT_EQ(rocket.Progress(), streak);
    EXPECT_EQ(rocket.needPlayEffectOnUIStage, rose);
  }
  // Of the seven wins, the last two began at the full streak, which makes the count 2.
  EXPECT_EQ(rocket.maxEnergyOncePassCount(), 2);
  Play(rocket, false);
  EXPECT_EQ(rocket.LosedProgress, 5);
  EXPECT_EQ(rocket.TmpProgress, 0);
  EXPECT_EQ(rocket.Progress(), 0);
  EXPECT_EQ(rocket.maxEnergyOncePassCount(), 0);
  // A loss at nothing still resets the count of wins at the full streak.
  rocket.SetMaxEnergyOncePassCount(2);
  Play(rocket, false);
  // The streak was already 0, so the lost amount is written anew as 0 and the earlier 5 does not
  // linger.
  EXPECT_EQ(rocket.LosedProgress, 0);
  EXPECT_EQ(rocket.maxEnergyOncePassCount(), 0);
}

TEST_F(RocketAssistedTest, ALevelLeftByQuittingCostsTheStreak) {
  {
    RocketAssistedManager rocket;
    rocket.SetProgress(3);
    rocket.Init();
    // The start has set the stored 3 to 0, and the manager goes away without OnGameEnd, so nothing
    // writes the streak back for the next one.
    rocket.OnGameStart();
  }
  RocketAssistedManager next;
  EXPECT_EQ(next.TmpProgress, 0);
}

TEST_F(RocketAssistedTest, TheItemsAreThoseOfTheStoredStreakTheLastEntryWinning) {
  RocketAssistedManager rocket;
  // Streak 3 gives 4 bombs from the later entry. Streaks 0 and 5 match no entry and give an empty
  // list, which is why the front is read only after the empty check.
  const struct {
    int streak;
    int bombs;  ///< -1 for none.
  } cases[] = {{0, -1}, {1, 1}, {3, 4}, {5, -1}};
  for (const auto& entry : cases) {
    rocket.SetProgress(entry.streak);
    const std::vector<CommonReward> rewards = rocket.GetReward();
    EXPECT_EQ(rewards.empty() ? -1 : rewards.front().count, entry.bombs) << entry.streak;
  }
}

TEST_F(RocketAssistedTest, EachStreakValueIsReportedOnceALoginDayAndTheFullStreakAtItsMilestones) {
  RocketAssistedManager rocket;
  for (int i = 0; i < 3; ++i) {
    Play(rocket, true);
  }
  EXPECT_EQ(Events(), (std::vector<std::string>{"rocket_rank1", "rocket_rank2", "rocket_rank3"}));
  // The loss sends the streak back to 0, so the next three wins pass through 1, 2 and 3 again on
  // the same login day and report nothing.
  Play(rocket, false);
  for (int i = 0; i < 3; ++i) {
    Play(rocket, true);
  }
  EXPECT_TRUE(Events().empty());
  // Clears the marks of what was reported, as a new login day does; the loss after it makes the
  // streak climb from 1 again.
  rocket.ResetStatistic();
  Play(rocket, false);
  for (int i = 0; i < 5; ++i) {
    Play(rocket, true);
  }
  EXPECT_EQ(Events(),
            (std::vector<std::string>{"rocket_rank1", "rocket_rank2", "rocket_rank3", "rocket_rank4", "rocket_rank5"}));
  // Wins at the full streak: the 1st, 4th, 7th and 10th are reported, the 11th no more.
  for (int win = 1; win <= 11; ++win) {
    // The streak already stands at five here. Its rank was reported on the way up, so these wins
    // add milestone reports alone.
    Play(rocket, true);
  }
  EXPECT_EQ(Events(),
            (std::vector<std::string>{"rocket_level_1", "rocket_level_2", "rocket_level_3", "rocket_level_4"}));
}

// Weeks are counted in sevens of days from that Monday. 13 December begins week 1, which is off,
// and 20 December week 2, which is on. 31 January 2026 is 1517 days later, in week 216, and so is
// on.
TEST_F(RocketAssistedTest, TheEventRunsInEvenWeeksFromTheSixthOfDecember2021) {
  struct Case {
    DateTime now;
    bool active;
  };
  const Case cases[] = {
      {DateTime(2021, 12, 6), true},
      {DateTime(2021, 12, 12, 23, 59, 59), true},
      {DateTime(2021, 12, 13), false},
      {DateTime(2021, 12, 19, 12), false},
      {DateTime(2021, 12, 20), true},
      // The driver's Saturday.
      {DateTime(2026, 1, 31, 9), true},
  };
  // One manager serves all the cases, so detection has to switch the event off as well as on.
  RocketAssistedManager rocket;
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.now.ToString());
    WallClock::Set(entry.now);
    rocket.DetectActive();
    EXPECT_EQ(rocket.IsActive(), entry.active);
  }
  // The week is an open one again, so the level, one below 25, is what closes the event.
  LocalUser::Current().SetAvailabeStage(24);
  WallClock::Set(DateTime(2021, 12, 6));
  rocket.DetectActive();
  EXPECT_FALSE(rocket.IsActive());
}

TEST_F(RocketAssistedTest, TheWeeksCountdownEndsWithSundayAndASundayGainsAWeek) {
  struct Case {
    DateTime now;
    int hoursLeft;
  };
  const Case cases[] = {
      {DateTime(2026, 1, 31, 9), 15 + 24},      // Saturday: to the end of tomorrow.
      {DateTime(2026, 1, 26), 7 * 24},          // Monday 00:00.
      {DateTime(2026, 2, 1, 12), 12 + 7 * 24},  // Sunday of an event week: the rest of today and a week.
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.now.ToString());
    WallClock::Set(entry.now);
    // Removes the countdown of the previous case, so that the time read below is the one set for
    // this moment.
    m_countdowns.RemoveCountDown("RocketAssistedTime", CountDownType::Local);
    m_countdowns.Update();
    RocketAssistedManager rocket;
    rocket.DetectActive();
    // For the Saturday, 15 hours of today and 24 of Sunday make 39 hours, or 2340 minutes.
    EXPECT_EQ(MinutesLeft("RocketAssistedTime"), entry.hoursLeft * 60);
  }
}

TEST_F(RocketAssistedTest, TheContinuationIsReportedOnceAWarning) {
  RocketAssistedManager rocket;
  rocket.DetectActive();
  rocket.ShowTipOnUI = true;
  rocket.TipOnUIStatistic();
  // The second call for the same warning must add no report.
  rocket.TipOnUIStatistic();
  EXPECT_EQ(Events(), std::vector<std::string>{"rocket_continuation"});
}

}  // namespace
}  // namespace lh
