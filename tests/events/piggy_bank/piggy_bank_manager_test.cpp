/*
 * Exercises a piggy bank that gains gems with every win, can be bought once it is full enough, and
 * gives way to the next piggy after a purchase. Level and wins are the whole state of a piggy, and
 * the tests set them directly and read the derived amounts. DetectActive opens or closes the
 * feature and, when a remote flag allows it, starts a reset period that returns the player to the
 * first piggy. That period is a local countdown, so a running one shapes the next detection.
 */
#include "events/piggy_bank/piggy_bank_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/wall_clock.h"
#include "platform/store/prefs.h"
#include "shell/data/db.h"
#include "shell/data/local_user.h"
#include "shell/flags/cloud_flag.h"
#include "shell/flags/fire_base_flag.h"
#include "shell/player_data_test.h"
#include "shell/time/count_down_manager.h"

namespace lh {
namespace {

/// A player at level 30, past the bank's opening level 20, with the switch on.
class PiggyBankManagerTest : public PlayerDataTest {
 protected:
  PiggyBankManagerTest() {
    // Remote flags are read through this object, which takes them from Prefs; SetFlag writes there
    // under the same prefix.
    CloudFlag::SetInstance(std::make_unique<FireBaseFlag>());
    m_settings->moduleSwitch["PiggyBank"] = {.cloudKey = "PiggyBank", .state = true};
    m_settings->OpenPiggyBankLevel = 20;
    LocalUser::Current().SetAvailabeStage(30);
    m_countDowns.Load();
  }

  static void SetFlag(const std::string& key, int value) { Prefs::SetInt("FirebaseFlag" + key, value); }

  void SetPiggy(int level, int wins) {
    m_piggy.SetPiggyLevel(level);
    m_piggy.SetPiggyPassStage(wins);
  }

  TimeSpan ResetLeft() const { return m_countDowns.GetCountDownValue("PiggyBankReset", CountDownType::Local); }

  CountDownManager m_countDowns;
  PiggyBankManager m_piggy;
};

TEST_F(PiggyBankManagerTest, WinsFillThePiggyUpToItsCapacity) {
  struct Case {
    int level;
    int secondPiggyTest;  ///< The remote flag that doubles the second piggy.
    int wins;
    int gems;
    int before;  ///< Before the last win.
    float progress;
    bool canBuy;
    bool full;
    bool fullBefore;
  };
  // Gems are wins times a rate, cut off at the capacity. The first piggy gains 50 a win up to
  // 1000, the second 80 up to 2000 (160 up to 4000 with the flag), the third 150 up to 6000.
  // Buying opens at a progress of 0.6: 23 wins on the third give 3450 / 6000 = 0.575, too little,
  // and 24 give exactly 0.6. Level 3 has no piggy, so its amounts are zero.
  const Case cases[] = {
      {0, 0, 0, 0, 0, 0, false, false, false},
      {0, 0, 11, 550, 500, 0.55f, false, false, false},
      {0, 0, 12, 600, 550, 0.6f, true, false, false},
      {0, 0, 20, 1000, 950, 1, true, true, false},
      {0, 0, 21, 1000, 1000, 1, true, true, true},
      {0, 0, 250, 1000, 1000, 1, true, true, true},
      {1, 1, 10, 1600, 1440, 0.4f, false, false, false},
      {1, 0, 10, 800, 720, 0.4f, false, false, false},
      {1, 0, 15, 1200, 1120, 0.6f, true, false, false},
      {2, 0, 24, 3600, 3450, 0.6f, true, false, false},
      {2, 0, 23, 3450, 3300, 0.575f, false, false, false},
      {3, 0, 40, 0, 0, 0, false, false, false},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(testing::Message() << entry.level << " " << entry.secondPiggyTest << " " << entry.wins);
    SetFlag("PiggyBankLV2ABTest", entry.secondPiggyTest);
    SetPiggy(entry.level, entry.wins);
    EXPECT_EQ(m_piggy.CurDiamondCount(), entry.gems);
    EXPECT_EQ(m_piggy.PiggyGameDiamondCount(), entry.before);
    EXPECT_FLOAT_EQ(m_piggy.CurProgress(), entry.progress);
    EXPECT_EQ(m_piggy.CanBuy(), entry.canBuy);
    EXPECT_EQ(m_piggy.Full(), entry.full);
    // True once the piggy was full before the last win: at 20 wins it had 950 and has just filled
    // up, at 21 it already had 1000.
    EXPECT_EQ(m_piggy.NeedPlayFullEffect(), entry.fullBefore);
  }
}

TEST_F(PiggyBankManagerTest, TheRowEndsWithTheThirdPurchaseAndTheLevelIsStored) {
  SetPiggy(0, 20);
  m_piggy.DetectActive();
  ASSERT_TRUE(m_piggy.IsActive());
  EXPECT_EQ(m_piggy.CurShopItemId(), 15);
  m_piggy.OnBuySuccess();
  EXPECT_EQ(LocalUser::Current().PiggyLevel, 1);
  EXPECT_EQ(DB::GetInt("PiggyPassStage"), 0);
  // Bought without any wins: OnBuySuccess moves to the next piggy without asking CanBuy.
  m_piggy.OnBuySuccess();
  EXPECT_TRUE(m_piggy.IsActive());
  EXPECT_EQ(m_piggy.CurShopItemId(), 17);
  m_piggy.OnBuySuccess();
  // Levels 0, 1 and 2 are bought by now; level 3 means that the row is finished.
  EXPECT_EQ(DB::GetInt("PiggyLevel"), 3);
  EXPECT_FALSE(m_piggy.IsActive());
  EXPECT_EQ(m_piggy.CurAddCount(), 0);
}

TEST_F(PiggyBankManagerTest, TheGateWantsTheSwitchAndTheOpeningLevel) {
  LocalUser::Current().SetAvailabeStage(19);
  m_piggy.DetectActive();
  EXPECT_FALSE(m_piggy.IsActive());
  LocalUser::Current().SetAvailabeStage(20);
  m_piggy.DetectActive();
  EXPECT_TRUE(m_piggy.IsActive());
  // The level still suffices, so the switch alone closes the gate.
  m_settings->moduleSwitch["PiggyBank"].state = false;
  m_piggy.DetectActive();
  EXPECT_FALSE(m_piggy.IsActive());
}

TEST_F(PiggyBankManagerTest, TheResetRunsToMidnightOfAMondayWeeksFromThisWeeksMonday) {
  struct Case {
    DateTime now;
    int weeks;  ///< The remote period.
    DateTime resetAt;
  };
  // Wednesday 15 May belongs to the week of Monday 13 May, and two weeks on is 27 May at midnight,
  // 11 days and 14 hours away.
  const Case cases[] = {
      {DateTime(2024, 5, 15, 10), 2, DateTime(2024, 5, 27)},  // a Wednesday
      {DateTime(2024, 5, 19, 23), 2, DateTime(2024, 5, 27)},  // a Sunday counts from the Monday before
      {DateTime(2024, 5, 20), 1, DateTime(2024, 5, 27)},
      {DateTime(2024, 5, 15, 10), 0, DateTime(2024, 5, 27)},  // below a week: the default two
      {DateTime(2024, 5, 16, 8), -3, DateTime(2024, 5, 27)},
  };
  SetFlag("OpenResetPiggyBank", 1);
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.now.ToIso8601() + " " + std::to_string(entry.weeks));
    WallClock::Set(entry.now);
    SetFlag("PiggyBankWeekCount", entry.weeks);
    // A period still running from the last case would keep its own end and prevent the reset, so
    // it is removed before detection.
    m_countDowns.RemoveCountDown("PiggyBankReset", CountDownType::Local);
    m_countDowns.Update();
    // A third piggy with 30 wins gives the reset something to clear.
    SetPiggy(2, 30);
    m_piggy.DetectActive();
    EXPECT_TRUE(m_piggy.IsActive());
    EXPECT_EQ(LocalUser::Current().PiggyLevel, 0);
    EXPECT_EQ(LocalUser::Current().PiggyPassStage, 0);
    EXPECT_EQ(ResetLeft(), entry.resetAt - entry.now);
  }
  TakeErrors();  // the periods below a week say so

  // While the period runs, a detection keeps the piggy; even a bought-out row stays off.
  SetPiggy(1, 7);
  m_piggy.DetectActive();
  // Seven wins at 80 gems each are kept.
  EXPECT_EQ(m_piggy.CurDiamondCount(), 560);
  SetPiggy(3, 0);
  m_piggy.DetectActive();
  EXPECT_FALSE(m_piggy.IsActive());
}

TEST_F(PiggyBankManagerTest, WithoutTheRemoteFlagThereIsNoReset) {
  // The flag has to be exactly 1; a 2 does not turn the reset on.
  for (const int flag : {0, 2}) {
    SetFlag("OpenResetPiggyBank", flag);
    SetPiggy(1, 7);
    m_piggy.DetectActive();
    EXPECT_FALSE(m_countDowns.HasCountDown("PiggyBankReset", CountDownType::Local));
    EXPECT_EQ(LocalUser::Current().PiggyPassStage, 7);
  }
  EXPECT_FALSE(PiggyBankManager::OpenResetPiggyBank());
}

TEST_F(PiggyBankManagerTest, TheDeveloperPanelFillsAndEmptiesThePiggy) {
  // Level 3 is left out because it has no capacity to fill.
  for (const int level : {0, 1, 2}) {
    SetPiggy(level, 0);
    m_piggy.DevelopFullPiggy();
    EXPECT_TRUE(m_piggy.Full()) << level;
  }
  // Starts from a full third piggy, so both the level and the wins have to be cleared.
  m_piggy.Reset();
  EXPECT_EQ(LocalUser::Current().PiggyLevel, 0);
  EXPECT_EQ(m_piggy.CurDiamondCount(), 0);
}

}  // namespace
}  // namespace lh
