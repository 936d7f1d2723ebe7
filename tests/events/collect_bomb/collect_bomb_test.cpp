/*
 * Checks how the collect bomb record opens its Thursday and what it shows on other days. The
 * fixture stores a date and a level for Thursday, 22 January 2026. Tests that need another moment
 * set the wall clock before they first touch the singleton, because that first access already
 * loads and refreshes the record. Values read from the record are then compared with what the DB
 * holds, since the two can differ.
 */
#include "events/collect_bomb/collect_bomb.h"

#include <gtest/gtest.h>

#include "platform/core/wall_clock.h"
#include "shell/data/db.h"
#include "shell/player_data_test.h"

namespace lh {
namespace {

/// The store holds the counter of an earlier Thursday's event.
class CollectBombTest : public PlayerDataTest {
 protected:
  // Not zero, so that an old level showing through can be told from the 0 that a new day begins
  // with.
  static constexpr int kEarlierLevel = 4;

  CollectBombTest() {
    DB::SetString(CollectBomb::LAST_OPEN_DATE, DateTime(2026, 1, 22).ToString());
    DB::SetInt(CollectBomb::CURRENT_LEVEL, kEarlierLevel);
  }
};

TEST_F(CollectBombTest, AThursdayBeginsItsDayOnceAndKeepsItsLevelOverAnotherStart) {
  WallClock::Set(DateTime(2026, 1, 29, 15, 30));
  CollectBomb& record = CollectBomb::Instance();
  EXPECT_TRUE(record.CheckActive());
  EXPECT_EQ(record.LastOpenDate(), DateTime(2026, 1, 29));
  // The time of day is cut off: an opening at 15:30 is stored as midnight of the same date, month
  // first.
  EXPECT_EQ(DB::GetString(CollectBomb::LAST_OPEN_DATE), "01/29/2026 00:00:00");
  EXPECT_EQ(record.CurrentLevel(), 0);
  EXPECT_EQ(DB::GetInt(CollectBomb::CURRENT_LEVEL), kEarlierLevel) << "the key waits until a level is counted";

  // A level above 0 is needed here, or the checks after the second start could not tell a kept
  // level from a fresh one.
  record.SetCurrentLevel(2);
  // The next start on the same Thursday does what the first access did.
  WallClock::Set(DateTime(2026, 1, 29, 22));
  record.InitData();
  record.RefreshData();
  EXPECT_EQ(record.CurrentLevel(), 2);
  EXPECT_EQ(record.LastOpenDate(), DateTime(2026, 1, 29));
  EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(CollectBombTest, OnAnotherDayTheRecordReadsNothing) {
  const CollectBomb& record = CollectBomb::Instance();
  // The clock is still the fixture's Saturday, 31 January 2026. The stored level 4 must not show
  // through, and the stored date must stay untouched.
  EXPECT_FALSE(record.CheckActive());
  EXPECT_EQ(record.LastOpenDate(), DateTime::Min());
  EXPECT_EQ(record.CurrentLevel(), 0);
  EXPECT_EQ(DB::GetString(CollectBomb::LAST_OPEN_DATE), "01/22/2026 00:00:00");
  EXPECT_EQ(record.OpenWeek, Weekday::Thursday);
  // Copied into a vector so that the comparison covers the order of the entries as well as their
  // scores.
  std::vector<std::pair<GameElements, int>> scores(record.bombScore.begin(), record.bombScore.end());
  const std::vector<std::pair<GameElements, int>> expected{{GameElements::FlyBomb, 10},
                                                           {GameElements::LineHorizontal, 10},
                                                           {GameElements::LineVertical, 10},
                                                           {GameElements::Bomb, 20},
                                                           {GameElements::Rainbow, 50}};
  EXPECT_EQ(scores, expected);
}

TEST_F(CollectBombTest, AStoredDateThatDoesNotReadIsNeverOpenedAndSaysSoOnce) {
  DB::SetString(CollectBomb::LAST_OPEN_DATE, "the 29th");
  WallClock::Set(DateTime(2026, 1, 29, 9));
  CollectBomb& record = CollectBomb::Instance();
  const std::vector<std::string> errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("CollectBomb"), std::string::npos) << errors[0];
  // The day then begins as after any other day.
  EXPECT_EQ(record.LastOpenDate(), DateTime(2026, 1, 29));
  EXPECT_EQ(record.CurrentLevel(), 0);

  DB::SetString(CollectBomb::LAST_OPEN_DATE, "");
  // InitData runs without RefreshData, which shows what loading alone makes of such a date:
  // DateTime::Min(), with no new day begun.
  record.InitData();
  EXPECT_EQ(record.LastOpenDate(), DateTime::Min());
  EXPECT_EQ(TakeErrors().size(), 1u);
}

}  // namespace
}  // namespace lh
