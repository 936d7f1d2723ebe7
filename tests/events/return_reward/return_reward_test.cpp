/*
 * Tests the gift for a player who comes back after days away. A login passes the days of absence
 * to the manager, which stores them under one key once they reach the set minimum. DetectActive
 * turns the event on from that stored key and the player's level, and AcceptReward credits the
 * gift and removes the key. The key alone therefore carries the claim from the login to the
 * payment.
 */
#include "events/return_reward/return_reward_manager.h"
#include "events/return_reward/return_reward_setting.h"
#include "events/rewards_test.h"
#include "shell/data/db.h"

namespace lh {
namespace {

using testing::ElementsAre;

class ReturnRewardTest : public RewardsTest {
 protected:
  ReturnRewardTest() {
    m_settings->moduleSwitch["ReturnReward"] = {.cloudKey = "ReturnReward", .state = true};
    m_settings->OpenReturnRewardLevel = 12;
    // The minimum is three days: an absence of 2 stores nothing, while one of 3 stores 3.
    m_settings->Record(returnRewardSetting) = {
        .m_days = 3,
        .m_rewards = {{.type = ResType::Coin, .count = 300},
                      {.type = ResType::Item, .gameItem = GameItem::Item_InfiniteHeart, .count = 1, .timeLimit = 60}}};
    LocalUser::Current().SetAvailabeStage(12);
  }

  ReturnRewardManager m_return;
};

TEST_F(ReturnRewardTest, ALongEnoughAbsenceEarnsTheGiftAndALongerOneOverwritesTheDays) {
  m_return.OnLoginDayChange(2);
  EXPECT_FALSE(DB::HasKey(ReturnRewardManager::NEED_GETREWARD));
  m_return.OnLoginDayChange(3);
  EXPECT_EQ(DB::GetInt(ReturnRewardManager::NEED_GETREWARD), 3);
  m_return.OnLoginDayChange(9);
  EXPECT_EQ(DB::GetInt(ReturnRewardManager::NEED_GETREWARD), 9);
  m_return.DetectActive();
  EXPECT_TRUE(m_return.IsActive());

  // One below the open level of 12, the event goes off although the key still holds 9.
  LocalUser::Current().SetAvailabeStage(11);
  m_return.DetectActive();
  EXPECT_FALSE(m_return.IsActive());
}

TEST_F(ReturnRewardTest, TheGiftIsPaidOnceAndItsKeyGoesWithTheCredit) {
  m_return.OnLoginDayChange(4);
  // Drops the reports of the login, so that those checked below come from the payment.
  TakeReports("design");
  EXPECT_TRUE(m_return.AcceptReward());
  EXPECT_EQ(CoinsGained(), 300);
  EXPECT_EQ(MinutesLeft("FreeHeartStart"), 60);
  // Stored in the same frame: a game ended before the reward window closes does not pay again.
  EXPECT_FALSE(DB::HasKey(ReturnRewardManager::NEED_GETREWARD));
  EXPECT_THAT(TakeReports("design"), testing::Contains(testing::StartsWith("ReturnReward:Finish")));
  EXPECT_THAT(TakeReports("app"), testing::Contains("ReturnReward Finish 4"));

  // With the key gone a second call is refused, and the gain stays at 300.
  EXPECT_FALSE(m_return.AcceptReward());
  EXPECT_EQ(CoinsGained(), 300);
  m_return.DetectActive();
  EXPECT_FALSE(m_return.IsActive());
}

}  // namespace
}  // namespace lh
