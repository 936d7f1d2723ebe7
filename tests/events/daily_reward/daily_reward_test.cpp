/*
 * Plays the daily reward through its days. GetReward pays the box named by the flow it is handed,
 * GetCurrentFlow tells which step comes next, and AddProgress moves the track by at most one a
 * day. ClearData stands for the turn of the day, and OnSpaceMoreThanOneDay for a day that was
 * missed. A full track leads to the final gift, which empties it again.
 */
#include "events/daily_reward/daily_reward_manager.h"
#include "events/daily_reward/daily_reward_setting.h"
#include "events/rewards_test.h"
#include "shell/data/db.h"
#include "shop/ads/ads_play_setting.h"

namespace lh {
namespace {

// The table has a single entry, so the random draw can only give this amount, and the coins gained
// tell how many boxes paid: 140 means two.
constexpr int kBoxCoins = 70;

/// A day of the daily reward with one prize in its table, and no ad to show.
class DailyRewardTest : public RewardsTest {
 protected:
  DailyRewardTest() {
    m_settings->moduleSwitch["DailyReward"] = {.cloudKey = "DailyReward", .state = true};
    m_settings->OpenDailyRewardLevel = 12;
    m_settings->Record(dailyRewardSetting).m_dailyRewardConfigs = {
        {.weight = 1, .rewards = {{.type = ResType::Coin, .count = kBoxCoins}}}};
    // The ads switch is on, so a day that ends without an ad box is not the switch's doing.
    m_settings->moduleSwitch["Ads"] = {.cloudKey = "Ads", .state = true};
    AdsPlaySetting::Init(AdsPlaySetting{});
    // Made once the table is there: the boxes are drawn as it is made.
    m_manager.emplace();
  }

  // Optional because a plain member would be made before the constructor's body fills the
  // settings.
  std::optional<DailyRewardManager> m_manager;
};

TEST_F(DailyRewardTest, EachBoxOfTheDayPaysOnce) {
  // Equal to OpenDailyRewardLevel, the lowest stage that passes the gate.
  LocalUser::Current().SetAvailabeStage(12);
  m_manager->DetectActive();
  EXPECT_TRUE(m_manager->IsActive());
  EXPECT_EQ(m_manager->GetCurrentFlow(), UIDailyRewardFlow::Normal);

  m_manager->GetReward(UIDailyRewardFlow::Normal);
  EXPECT_EQ(CoinsGained(), kBoxCoins);
  EXPECT_TRUE(m_manager->CollectedToday());
  // Once the free box is taken, the next DetectActive turns the event off. GetReward still pays
  // the ad box after that.
  m_manager->DetectActive();
  EXPECT_FALSE(m_manager->IsActive());

  m_manager->GetReward(UIDailyRewardFlow::Ads);
  EXPECT_EQ(CoinsGained(), 2 * kBoxCoins);
  EXPECT_TRUE(m_manager->WatchedAdsToday());
  // Neither the end of the day nor the week's end opens a box.
  m_manager->GetReward(UIDailyRewardFlow::End);
  m_manager->GetReward(UIDailyRewardFlow::FinalReward);
  EXPECT_EQ(CoinsGained(), 2 * kBoxCoins);
}

TEST_F(DailyRewardTest, WithoutAnAdTheDayEndsAfterTheFreeBox) {
  m_manager->GetReward(UIDailyRewardFlow::Normal);
  EXPECT_EQ(m_manager->GetCurrentFlow(), UIDailyRewardFlow::End);
}

TEST_F(DailyRewardTest, TheGateWantsTheSwitchAndTheLevel) {
  // First the level is one short of 12 with the switch on, then the level is met with the switch
  // off, so each condition is seen to refuse alone.
  LocalUser::Current().SetAvailabeStage(11);
  m_manager->DetectActive();
  EXPECT_FALSE(m_manager->IsActive());
  LocalUser::Current().SetAvailabeStage(12);
  m_settings->moduleSwitch["DailyReward"].state = false;
  m_manager->DetectActive();
  EXPECT_FALSE(m_manager->IsActive());
}

TEST_F(DailyRewardTest, TheTrackGrowsOnceADayAndAMissedDayEmptiesIt) {
  EXPECT_TRUE(m_manager->AddProgress());
  EXPECT_FALSE(m_manager->AddProgress());
  EXPECT_EQ(m_manager->DailyProgress(), 1);

  m_manager->GetReward(UIDailyRewardFlow::Normal);
  // ClearData frees the box and the once-a-day mark but keeps the track, which is why the next
  // step reads 2 and not 1.
  m_manager->ClearData();
  EXPECT_EQ(m_manager->GetCurrentFlow(), UIDailyRewardFlow::Normal);
  EXPECT_TRUE(m_manager->AddProgress());
  EXPECT_EQ(m_manager->DailyProgress(), 2);

  m_manager->ClearData();
  // This call empties the track; ClearData alone would have left it at 2.
  m_manager->OnSpaceMoreThanOneDay();
  EXPECT_EQ(m_manager->DailyProgress(), 0);
}

TEST_F(DailyRewardTest, AWeekLeftUnpaidWaitsAtItsLastDayForTheFinalGift) {
  // The game ended while the seventh bar was filling.
  m_manager->SetDailyProgress(DailyRewardManager::kDaysOfTheTrack);
  m_manager->ClearData();
  // The once-a-day mark has just been lifted, so it is the full track that refuses another step.
  EXPECT_FALSE(m_manager->AddProgress());
  EXPECT_EQ(m_manager->DailyProgress(), DailyRewardManager::kDaysOfTheTrack);
  // The free box still comes first. After it a full track leads to FinalReward, where an ordinary
  // day without an ad leads to End.
  m_manager->GetReward(UIDailyRewardFlow::Normal);
  EXPECT_EQ(m_manager->GetCurrentFlow(), UIDailyRewardFlow::FinalReward);

  m_manager->AcceptFinalReward();
  // The fixture does not set this amount, so a change of the final gift has to be followed here.
  EXPECT_EQ(MoneyGained(), 100);
  EXPECT_EQ(m_manager->DailyProgress(), 0);
  EXPECT_EQ(m_manager->GetCurrentFlow(), UIDailyRewardFlow::End);
}

TEST_F(DailyRewardTest, ANewDayClosesTheBoxesAndClearsItsFlags) {
  // Written straight to the DB to stand for a box already opened, so that the reset of the stored
  // mark can be seen.
  DB::SetInt("DailyReward_Box_5", 1);
  m_manager->GetReward(UIDailyRewardFlow::Normal);
  m_manager->AddProgress();
  m_manager->ClearData();
  EXPECT_EQ(DB::GetInt("DailyReward_Box_5"), 0);
  EXPECT_FALSE(m_manager->CollectedToday());
  EXPECT_FALSE(m_manager->WatchedAdsToday());
  EXPECT_FALSE(m_manager->AddProgressToday());
}

}  // namespace
}  // namespace lh
