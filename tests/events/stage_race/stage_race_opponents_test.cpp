/*
 * Checks how the four opponents of a stage race move, and how their names, portraits and
 * strategies are handed out. The fixture fixes the clock and installs a hand-made race; tests then
 * write levels, counters or stored keys directly, call one manager method and read the racers
 * back. Since levels are written behind the manager's back, the ranking has to be recomputed
 * before a strategy runs. Moves that involve chance are checked either against a range over
 * repeated rounds or against draws foreseen from the shared random generator.
 */
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "events/stage_race/stage_race_manager.h"
#include "events/stage_race/stage_race_test.h"
#include "platform/core/random.h"
#include "shell/data/db.h"

namespace lh {
namespace {

// The weekday on which the fixture's race opens, so the 28th in the cases below is its Wednesday
// and the 31st its sixth and last day.
const DateTime kMonday(2026, 1, 26);

/// The length of a UTF-8 text in UTF-16 units: one for each character, two past the first 65536.
int Utf16Units(std::string_view text) {
  int units = 0;
  for (const char byte : text) {
    const auto value = static_cast<unsigned char>(byte);
    // Continuation bytes have the form 10xxxxxx and add nothing, so the two bytes of "Ö" count
    // once. A lead byte from 0xF0 up starts a four-byte character, which takes a surrogate pair,
    // hence the second unit added next.
    units += (value & 0xC0) != 0x80;
    units += value >= 0xF0;
  }
  return units;
}

/// The hand-made race of 20 to 42, with racer k at level 20 + k and strategy k.
class StageRaceOpponentsTest : public StageRaceTest {
 protected:
  StageRaceOpponentsTest() {
    SetClock(kMonday.AddHours(9));
    UseTestRace();
  }

  /// Puts every racer at a level, as a race would have them after `levels` won levels and a ranking.
  void Place(std::initializer_list<int> stages) {
    // Levels go to racers by position, the player first, so the list may not hold more entries
    // than the race has racers.
    int id = 0;
    for (const int stage : stages) {
      Racer(id++).stage = stage;
    }
    Race().CalRank(false);
  }

  /// The sum of the next draws from `min` to `max` of the shared generator, which is then set back.
  static int NextDraws(int count, int min, int max) {
    // Putting the seed back lets the code under test draw the very numbers summed here. This holds
    // only if nothing else draws in between. The upper bound of Range is exclusive, hence max + 1.
    const int32_t seed = Random::GetSeed();
    int sum = 0;
    for (int i = 0; i < count; ++i) {
      sum += Random::Range(min, max + 1);
    }
    Random::SetSeed(seed);
    return sum;
  }
};

TEST_F(StageRaceOpponentsTest, AWonLevelMovesEachStrategyByItsOwnRule) {
  struct Case {
    const char* what;
    int strategy;
    int opponent;  ///< Its level before.
    int player;    ///< The player's level after the win.
    int leader;    ///< Racer 1's level, leading when it is the furthest.
    int won;       ///< Levels the player just moved.
    int counter;   ///< Wins counted before.
    int after;
    int counterAfter;
  };
  // Shares are taken of the levels won since 20 and then added to 20. The follower: 0.85 of 10 is
  // 8.5, cut to 8, so 28. The trailer: 0.6 of the leader's 20 is 12, so 32. One for every two: a
  // count of 1 plus 3 wins makes 4, which gives 2 levels and leaves 0.
  const Case cases[] = {
      {"the follower at 0.85 of the player's 10, truncated", 2, 20, 30, 20, 1, 0, 28, 0},
      {"the follower never goes back", 2, 29, 30, 20, 1, 0, 29, 0},
      {"the trailer at 0.6 of the leader", 4, 20, 25, 40, 1, 0, 32, 0},
      {"the clockwork one waits for the time of day", 3, 22, 30, 20, 1, 0, 22, 0},
      {"one for every two: three wins from a count of 1", 1, 21, 23, 20, 3, 1, 23, 0},
      {"one for every two: the first of two", 1, 21, 22, 20, 1, 0, 21, 1},
      {"one for every two: not after the player has finished", 1, 21, 42, 20, 2, 0, 21, 0},
      {"nobody moves past the end", 2, 42, 42, 20, 1, 0, 42, 0},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.what);
    // This replaces the current race, so the opponent must be looked up afterwards; a reference
    // from the previous row would belong to the old race.
    UseTestRace();
    StageRaceUserData& opponent = m_race.GetUserDataByStrategy(entry.strategy);
    // Racer 1 is the opponent under test in the rows of strategy 1, where the leader column
    // therefore has no effect.
    if (opponent.id != 1) {
      Racer(1).stage = entry.leader;
    }
    Racer(0).stage = entry.player;
    opponent.stage = entry.opponent;
    opponent.user_pass_stage = entry.counter;
    Race().CalRank(false);

    m_race.UpdateStrategyByStage(opponent, entry.player, entry.won);

    EXPECT_EQ(opponent.stage, entry.after);
    EXPECT_EQ(opponent.user_pass_stage, entry.counterAfter);
  }
}

TEST_F(StageRaceOpponentsTest, TheTrailerThatLeadsStaysWhereItIs) {
  // 0.6 of the leader's 10 levels would put it at 26, behind its own place.
  Place({21, 22, 23, 24, 30});
  m_race.UpdateStrategyByStage(Racer(4), 21, 1);
  EXPECT_EQ(Racer(4).stage, 30);
}

TEST_F(StageRaceOpponentsTest, FarIntoTheRaceTheFollowersOnlyCreep) {
  // With the player 21 levels in, the 0.85 share would take the follower to 37, so the upper bound
  // of 33 shows that another rule applies here. The seed is not reset between rounds.
  for (int round = 0; round < 50; ++round) {
    Place({41, 30, 30, 30, 30});
    m_race.UpdateStrategyByStage(Racer(2), 41, 1);
    m_race.UpdateStrategyByStage(Racer(4), 41, 1);
    for (const int id : {2, 4}) {
      EXPECT_GE(Racer(id).stage, 30);
      EXPECT_LE(Racer(id).stage, 33);
    }
  }
}

TEST_F(StageRaceOpponentsTest, AnAbsenceMovesTheCatchingUpOpponents) {
  struct Case {
    const char* what;
    int strategy;
    int player;
    double hours;
    int randMin;
    int randMax;
    int lowest;
    int highest;
  };
  // The two flags bound a random offset from the player's level: 30 with -2 to 2 gives 28 to 32.
  // Once the player has finished, the hours are cut to whole ones: 5.9 counts as 5, so racer 1
  // goes from 21 to between 26 and 36. In the last row the player leads with 10 levels, and 0.6 of
  // them gives 26.
  const Case cases[] = {
      {"two and a half hours: no jump", 1, 30, 2.5, -2, 2, 21, 21},
      {"three hours: to the player, give or take", 1, 30, 3, -2, 2, 28, 32},
      {"inverted bounds are put in order", 1, 30, 3, 3, 1, 31, 33},
      {"a jump never passes the end", 1, 41, 3, 2, 4, 42, 42},
      {"the player finished: by h to 3h", 1, 42, 5.9, -2, 2, 26, 36},
      {"the player finished, within the hour", 4, 42, 0.5, -2, 2, 24, 24},
      {"a clock set back counts as no time", 1, 42, -30, -2, 2, 21, 21},
      {"the trailer jumps after twelve hours from level 21", 4, 30, 12, 0, 0, 30, 30},
      {"the trailer trails the leader otherwise", 4, 30, 11, 0, 0, 26, 26},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.what);
    for (int round = 0; round < 20; ++round) {
      UseTestRace();
      SetFlag(std::string(StageRaceManager::kRandMinFlag), entry.randMin);
      SetFlag(std::string(StageRaceManager::kRandMaxFlag), entry.randMax);
      StageRaceUserData& opponent = m_race.GetUserDataByStrategy(entry.strategy);
      Racer(0).stage = entry.player;
      Race().CalRank(false);

      m_race.UpdateStrategyByLoginTime(opponent, entry.player, entry.hours);

      EXPECT_GE(opponent.stage, entry.lowest);
      EXPECT_LE(opponent.stage, entry.highest);
    }
  }
}

TEST_F(StageRaceOpponentsTest, TheClockworkOpponentIsCreditedWithTheTimesOfDayPassed) {
  struct Case {
    const char* what;
    DateTime last;  ///< Its last move; the year-1 date for a new racer.
    DateTime now;
    int credited;
  };
  // Two times of day count, one in the morning and one in the evening. Wednesday noon thus has
  // five behind it since Monday: two each for Monday and Tuesday, and one for Wednesday.
  const Case cases[] = {
      {"made on Wednesday at noon", DateTime(), DateTime(2026, 1, 28, 12), 5},
      {"made on Monday morning", DateTime(), DateTime(2026, 1, 26, 9), 0},
      {"half an hour after a start at nine", DateTime(2026, 1, 28, 9), DateTime(2026, 1, 28, 9, 30), 0},
      {"the evening after a start at seven", DateTime(2026, 1, 28, 7), DateTime(2026, 1, 28, 20), 2},
      {"the evening after a start at nine: the morning is too close and ends it", DateTime(2026, 1, 28, 9),
       DateTime(2026, 1, 28, 20), 0},
      {"the morning slot less than two hours after the last start", DateTime(2026, 1, 28, 8, 30),
       DateTime(2026, 1, 28, 11), 0},
      {"a day and more away", DateTime(2026, 1, 27, 7), DateTime(2026, 1, 28, 12), 3},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.what);
    UseTestRace();
    // Five credits of up to 6 levels could take racer 3 from 23 to 53, past the usual end at 42,
    // which would cut the sum short. The longer race leaves room for it.
    Race().total_stage = 60;
    Race().Init();
    StageRaceUserData& opponent = Racer(3);
    opponent.last_add_stage_time = entry.last.Ticks();
    SetClock(entry.now);
    // Foreseen just before the call, while the generator is in the state the manager will find.
    // Each credited time is worth 3 to 6 levels.
    const int expected = 23 + NextDraws(entry.credited, 3, 6);

    m_race.UpdateStrategyByLoginTime(opponent, 20, 1);

    EXPECT_EQ(opponent.stage, expected);
    // The time is moved on even when nothing was credited.
    EXPECT_EQ(opponent.last_add_stage_time, entry.now.Ticks());
  }
}

TEST_F(StageRaceOpponentsTest, TheClockworkOpponentStopsAtTheEnd) {
  // One level short of the end, so even the smallest credit of 3 would overshoot.
  Racer(3).stage = 41;
  SetClock(DateTime(2026, 1, 31, 22));
  m_race.UpdateStrategyByLoginTime(Racer(3), 20, 1);
  EXPECT_EQ(Racer(3).stage, 42);
}

TEST_F(StageRaceOpponentsTest, AStartMovesEveryOpponentAndKeepsTheTime) {
  Place({30, 21, 22, 23, 24});
  SetClock(kMonday.AddHours(13));
  m_race.OnTodayLogin();
  EXPECT_GE(Racer(1).stage, 28);  // Four hours away: it caught up.
  EXPECT_GE(Racer(3).stage, 26);  // The 10:00 slot.
  EXPECT_EQ(Race().lastLoginTime, kMonday.AddHours(13).Ticks());
  // Read back from the store, which shows that the login also saved the moves.
  EXPECT_EQ(StageRaceData::Load()->userDatas[3].stage, Racer(3).stage);
}

TEST_F(StageRaceOpponentsTest, TheStoredRowPicksTheNames) {
  struct Case {
    int stored;
    int row;
  };
  // The rows fit an index of stored + 1, wrapped into 0 to 123 and divided by four: 7 gives 8 and
  // row 2, 123 wraps to row 0, and -2 gives -1, which wraps to 123 and row 30. For the largest int
  // the sum must not wrap at 32 bits: that would give row 15 instead of 16.
  for (const Case& entry : {Case{7, 2}, {123, 0}, {0, 0}, {3, 1}, {-1, 0}, {-2, 30}, {-6, 29}, {2147483647, 16}}) {
    DB::SetInt(StageRaceManager::kRobotKey, entry.stored);
    const std::array<std::string, 4> names = m_race.GetNextRobotGroup();
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(names[k], StageRaceManager::Robots[entry.row][k]) << entry.stored;
    }
  }
}

TEST_F(StageRaceOpponentsTest, TheNamesAreDistinctAndSomeAreLong) {
  std::set<std::string> names;
  int longNames = 0;
  for (const auto& row : StageRaceManager::Robots) {
    for (const char* name : row) {
      // The insertion reports false for a name already seen, so a repeat is named in the failure.
      EXPECT_TRUE(names.insert(name).second) << name;
      longNames += Utf16Units(name) >= 8;
    }
  }
  EXPECT_EQ(names.size(), 124u);
  EXPECT_GE(longNames, 10);
}

TEST_F(StageRaceOpponentsTest, SocialPortraitsRunFromOneTo62AndRoundAgain) {
  for (const auto& [stored, next] : {std::pair{0, 1}, {1, 2}, {61, 62}, {62, 1}, {-5, 1}}) {
    DB::SetInt(StageRaceManager::kFBIDKey, stored);
    EXPECT_EQ(m_race.GetFBHeadID(), next) << stored;
    // The number handed out is also stored, so the next call goes on from it.
    EXPECT_EQ(DB::GetInt(StageRaceManager::kFBIDKey), next);
  }
}

TEST_F(StageRaceOpponentsTest, NewRacersAreThePlayerAndFourOpponentsWithOneStrategyEach) {
  PortaritManager::SetUserPortrait(7);
  DB::SetInt(StageRaceManager::kFBIDKey, 61);
  // A level other than the fixture's 20 shows that new racers start from the player's current one.
  LocalUser::Current().SetAvailabeStage(33);

  const std::vector<StageRaceUserData> racers = m_race.CreateNewUserData();

  ASSERT_EQ(racers.size(), 5u);
  EXPECT_EQ(racers[0].portrait, 7);
  EXPECT_EQ(racers[0].portrait_frame, 2);
  EXPECT_EQ(racers[0].strategy, 0);
  std::set<int> strategies;
  int socials = 0;
  for (int id = 0; id < 5; ++id) {
    const StageRaceUserData& racer = racers[id];
    EXPECT_EQ(racer.id, id);
    EXPECT_EQ(racer.isUser, id == 0);
    EXPECT_EQ(racer.stage, 33);
    EXPECT_EQ(racer.last_show_stage, 33);
    if (id > 0) {
      strategies.insert(racer.strategy);
      EXPECT_GE(racer.portrait_frame, 1);
      EXPECT_LE(racer.portrait_frame, 4);
      EXPECT_FALSE(racer.name.empty());
      socials += racer.portrait_type == PortaritManager::EPortaritType::FB;
    }
  }
  // Four opponents filling a set of four means that no strategy is given twice.
  EXPECT_EQ(strategies, (std::set<int>{1, 2, 3, 4}));
  EXPECT_GE(socials, 1);
  EXPECT_LE(socials, 3);
}

TEST_F(StageRaceOpponentsTest, AMissingStrategyIsLoggedAndNamesThePlayer) {
  // Leaves two racers with strategy 1 and none with strategy 2.
  Racer(2).strategy = 1;
  EXPECT_EQ(m_race.GetUserDataByStrategy(2).id, 0);
  // The error has to be taken here, since the fixture's destructor fails the test for leftover
  // errors other than those about localization.
  const std::vector<std::string> errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("GetUserDataByStrategy Error: 2"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace lh
