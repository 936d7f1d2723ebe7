/*
 * Tests the sailing event, whose streak moves a boat on with each win up to three and sends it
 * back with a loss. As in the level flow, OnGameStart sets the stored progress to 0 and OnGameEnd
 * writes the result, so a level that never ends costs the streak. The boosters are looked up by
 * the stored streak, and each streak value is reported once until the statistics are reset. The
 * event also depends on the player's level and gives way to the rocket event in the rocket's
 * weeks.
 */
#include "events/setting_sail/setting_sail_manager.h"

#include <string>
#include <vector>

#include "events/rewards_test.h"
#include "events/rocket_assisted/rocket_assisted_manager.h"
#include "events/setting_sail/setting_sail_setting.h"
#include "platform/core/wall_clock.h"
#include "shell/data/db.h"

namespace lh {
namespace {

/// One of each of those boosters.
std::vector<CommonReward> Boosters(std::vector<GameItem> items) {
  // Keeps the order of the items given, which the booster test compares one by one.
  std::vector<CommonReward> rewards;
  for (const GameItem item : items) {
    CommonReward reward;
    reward.type = ResType::Item;
    reward.gameItem = item;
    reward.count = 1;
    rewards.push_back(reward);
  }
  return rewards;
}

constexpr GameItem kBomb = GameItem::ItemPreGame_Bomb;
constexpr GameItem kRainbow = GameItem::ItemPreGame_Rainbow;

class SettingSailTest : public RewardsTest {
 protected:
  SettingSailTest() {
    m_settings->moduleSwitch["SettingSail"] = {.cloudKey = "SettingSail", .state = true};
    m_settings->moduleSwitch["RocketAssisted"] = {.cloudKey = "RocketAssisted", .state = true};
    m_settings->OpenSettingSailLevel = 25;
    m_settings->OpenSettingSailLevelUserB = 25;
    // The two entries for streak 3 differ in their booster, so the test can see that the later
    // one, the bomb, is taken.
    m_settings->Record(settingSailSetting).m_configs = {
        {1, Boosters({kBomb})}, {2, Boosters({kBomb, kRainbow})}, {3, Boosters({kRainbow})}, {3, Boosters({kBomb})}};
    LocalUser::Current().SetAvailabeStage(30);
  }

  /// A level played from start to end, as the level controller reports it.
  void Play(SettingSailManager& sail, bool win) {
    sail.OnGameStart();
    // The streak lives in TmpProgress alone while the level runs; the stored value stays 0 until
    // the end is reported.
    EXPECT_EQ(sail.Progress(), 0);
    sail.OnGameEnd(win);
  }

  std::vector<std::string> Events() {
    std::vector<std::string> events;
    // Empties the stored design reports, so a second call sees only newer ones.
    for (const std::string& report : TakeReports("design")) {
      if (report.starts_with("boat_rank")) {
        events.push_back(report);
      }
    }
    return events;
  }
};

TEST_F(SettingSailTest, WinsMoveTheBoatOnToThreeAndALossSendsItBack) {
  SettingSailManager sail;
  for (const int streak : {1, 2, 3, 3}) {
    sail.needPlayEffectOnUIStage = false;
    sail.needPlayEffectonHUD = false;
    // Taken before the win raises TmpProgress. The fourth win starts at 3, so both effect flags
    // must stay false.
    const bool moved = sail.TmpProgress < SettingSailManager::kFullStreak;
    Play(sail, true);
    EXPECT_EQ(sail.TmpProgress, streak);
    EXPECT_EQ(sail.Progress(), streak);
    EXPECT_EQ(sail.needPlayEffectOnUIStage, moved);
    EXPECT_EQ(sail.needPlayEffectonHUD, moved);
  }
  Play(sail, false);
  EXPECT_EQ(sail.TmpProgress, 0);
  EXPECT_EQ(sail.Progress(), 0);
  // The climb begins again at 1, with nothing kept from the streak of 3.
  Play(sail, true);
  EXPECT_EQ(sail.TmpProgress, 1);
}

TEST_F(SettingSailTest, ALevelLeftByQuittingCostsTheStreakAndOnlyTheFirstManagerReadsIt) {
  {
    SettingSailManager sail;
    sail.SetProgress(2);
    sail.Init();
    EXPECT_EQ(sail.TmpProgress, 2);
    // A second manager made while the first is alive stays at 0, although 2 is stored.
    SettingSailManager extra;
    EXPECT_EQ(extra.TmpProgress, 0);
    // The stored 2 becomes 0 here, and the scope ends without OnGameEnd.
    sail.OnGameStart();
  }
  // Both earlier managers are gone by now, so this one is not an extra; it finds the streak
  // already lost.
  SettingSailManager next;
  EXPECT_EQ(next.TmpProgress, 0);
}

TEST_F(SettingSailTest, TheBoostersAreThoseOfTheStoredStreakTheLastEntryWinning) {
  SettingSailManager sail;
  const struct {
    // Streak 4 lies past the last entry and, like 0, gives an empty list.
    int streak;
    std::vector<GameItem> items;
  } cases[] = {{0, {}}, {1, {kBomb}}, {2, {kBomb, kRainbow}}, {3, {kBomb}}, {4, {}}};
  for (const auto& entry : cases) {
    sail.SetProgress(entry.streak);
    std::vector<GameItem> items;
    for (const CommonReward& reward : sail.GetReward()) {
      items.push_back(reward.gameItem);
    }
    EXPECT_EQ(items, entry.items) << entry.streak;
  }
}

TEST_F(SettingSailTest, EachStreakValueIsReportedOnceALoginDay) {
  SettingSailManager sail;
  // The four wins give streaks 1, 2, 3 and 3; the repeated 3 makes no fourth report.
  for (int i = 0; i < 4; ++i) {
    Play(sail, true);
  }
  EXPECT_EQ(Events(), (std::vector<std::string>{"boat_rank1", "boat_rank2", "boat_rank3"}));
  Play(sail, false);
  // This brings the streak back to 1, which was already reported on this login day.
  Play(sail, true);
  EXPECT_TRUE(Events().empty());
  sail.ResetStatistic();
  // The streak goes from 1 to 2 here, so after the reset the first report is the one for 2.
  Play(sail, true);
  EXPECT_EQ(Events(), std::vector<std::string>{"boat_rank2"});
}

TEST_F(SettingSailTest, TheGateWantsTheOpenLevelAndNoRocket) {
  RocketAssistedManager rocket;
  SettingSailManager sail;
  struct Case {
    const char* name;
    DateTime now;
    int available;
    bool active;
  };
  // 2026-01-31 is in a rocket week, 2026-02-07 not.
  const Case cases[] = {
      {"rocket week", DateTime(2026, 1, 31, 9), 30, false},
      {"sailing week", DateTime(2026, 2, 7, 9), 30, true},
      {"below the open level", DateTime(2026, 2, 7, 9), 24, false},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.name);
    WallClock::Set(entry.now);
    LocalUser::Current().SetAvailabeStage(entry.available);
    // The rocket is detected first, so that it already stands at this case's time when the sail is
    // judged.
    rocket.DetectActive();
    sail.DetectActive();
    EXPECT_EQ(sail.IsActive(), entry.active);
  }
  // With the rocket switched off the sail runs every week.
  m_settings->moduleSwitch["RocketAssisted"].state = false;
  // The same moment closed the sail in the first case, so the rocket's switch is the only
  // difference.
  WallClock::Set(DateTime(2026, 1, 31, 9));
  LocalUser::Current().SetAvailabeStage(30);
  rocket.DetectActive();
  sail.DetectActive();
  EXPECT_TRUE(sail.IsActive());
}

TEST_F(SettingSailTest, TheWeeksCountdownEndsWithSunday) {
  WallClock::Set(DateTime(2026, 2, 4, 20));  // A Wednesday.
  SettingSailManager sail;
  sail.DetectActive();
  // Four hours of Wednesday and the four days from Thursday to Sunday make 100 hours, or 6000
  // minutes.
  EXPECT_EQ(MinutesLeft("SettingSailTime"), (4 + 4 * 24) * 60);
}

}  // namespace
}  // namespace lh
