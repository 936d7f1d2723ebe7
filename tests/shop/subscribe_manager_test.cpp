/*
 * Checks the daily perks, the life cap and the test group mark of SubscribeManager against a clock
 * that the tests move. What must outlast a start lives in stored keys, so Restart replaces the
 * manager and leaves the keys, and the next manager has to reach the same answers from them.
 * Rewards are measured by what they add to the GameRewardManager beside it.
 */
#include "shop/subscription/subscribe_manager.h"

#include <optional>

#include "events/rewards/game_reward_manager.h"
#include "platform/store/prefs.h"
#include "shell/data/db.h"
#include "shell/data/global_vars.h"
#include "shell/data/heart_manager.h"
#include "shell/flags/cloud_flag.h"
#include "shell/flags/fire_base_flag.h"
#include "shell/player_data_test.h"
#include "shop/subscription/subscription_config.h"

namespace lh {
namespace {

// The two amounts differ, so a reward shows which of the two lists it came from.
constexpr int kDailyGems = 30;
constexpr int kGroupBGems = 70;

/// A subscriber on Saturday 31 January 2026; a restart is a new manager on the same stored keys.
class SubscribeManagerTest : public PlayerDataTest {
 protected:
  SubscribeManagerTest() {
    m_settings->Record(subscriptionConfig).DailyRewards = {{.type = ResType::Money, .count = kDailyGems}};
    m_settings->Record(subscriptionConfig).UserBDailyRewards = {{.type = ResType::Money, .count = kGroupBGems}};
    Restart(true);
  }

  // The old manager goes before the new one is built, since a second one beside it throws.
  void Restart(bool subscribed) {
    m_subscription.reset();
    m_subscription.emplace(subscribed);
  }

  static void MoveClock(double days) { WallClock::Advance(TimeSpan::FromDays(days)); }

  /// Gems that taking today's reward brings to the reward window.
  int TakeReward() {
    // Measures the difference, so gems from an earlier reward do not count again.
    const int before = m_rewards.GetMoneys();
    m_subscription->SendDailyReward();
    return m_rewards.GetMoneys() - before;
  }

  GameRewardManager m_rewards;
  std::optional<SubscribeManager> m_subscription;
};

TEST_F(SubscribeManagerTest, TheDailyRewardIsDueOnceADayAcrossRestartsAndAfterTheClockGoesEitherWay) {
  ASSERT_TRUE(m_subscription->NeedSendDailyReward());
  EXPECT_EQ(TakeReward(), kDailyGems);
  EXPECT_FALSE(m_subscription->NeedSendDailyReward());
  // Half a day must not cross midnight, which holds because the fixture's clock starts before
  // noon.
  MoveClock(0.5);  // Late on the same day.
  Restart(true);
  EXPECT_FALSE(m_subscription->NeedSendDailyReward());

  // The next day is 1 February, so the day of the month falls from 31 to 1 and the reward must
  // still become due.
  MoveClock(1);
  Restart(true);
  EXPECT_TRUE(m_subscription->NeedSendDailyReward());
  EXPECT_EQ(TakeReward(), kDailyGems);

  // A clock set back a day makes that day another one.
  MoveClock(-1);
  // This day's reward was taken before. What counts is that the day differs from the last rewarded
  // one, not that it is later.
  EXPECT_TRUE(m_subscription->NeedSendDailyReward());
}

TEST_F(SubscribeManagerTest, TheHalfPriceMovesAreSpentForTheDayAndComeBackTheNext) {
  ASSERT_TRUE(m_subscription->CanUseAddStepDiscount());
  m_subscription->SetCanUseAddStepDiscount(false);
  EXPECT_FALSE(m_subscription->CanUseAddStepDiscount());
  // The daily reward is a perk of its own.
  EXPECT_TRUE(m_subscription->NeedSendDailyReward());
  Restart(true);
  EXPECT_FALSE(m_subscription->CanUseAddStepDiscount());
  // There is no restart here: the running manager has to notice the new day itself.
  MoveClock(1);
  EXPECT_TRUE(m_subscription->CanUseAddStepDiscount());
}

TEST_F(SubscribeManagerTest, NoPerkOfTheDayWithoutASubscriptionAndALapseEndsThem) {
  Restart(false);
  EXPECT_FALSE(m_subscription->NeedSendDailyReward());
  EXPECT_FALSE(m_subscription->CanUseAddStepDiscount());
  m_subscription->SetIsSubscribed(true);
  EXPECT_TRUE(m_subscription->NeedSendDailyReward());
  m_subscription->SetIsSubscribed(false);
  EXPECT_FALSE(m_subscription->NeedSendDailyReward());
}

TEST_F(SubscribeManagerTest, TheLifeCapFollowsTheSubscription) {
  // The caps are written before the calls that apply them, and they differ so that the switch
  // shows.
  m_settings->MaxHeart = 5;
  m_settings->Record(subscriptionConfig).MaxHeartCount = 6;
  m_subscription->SetIsSubscribed(true);
  EXPECT_EQ(HeartManager::MaxHeartCount, 6);
  m_subscription->SetIsSubscribed(false);
  EXPECT_EQ(HeartManager::MaxHeartCount, 5);
}

TEST_F(SubscribeManagerTest, TheFirstStartExcludesASubscriberFromTheRewardTestGroup) {
  const struct {
    bool subscribed;
    int excluded;
  } cases[] = {{true, 1}, {false, 0}};
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.subscribed);
    // The fixture's constructor has already made a first start, so both keys are removed to make
    // the next Restart count as one.
    DB::DeleteKey("CheckedSubscripe");
    DB::DeleteKey("ExcludeSubscripeTestUser");
    Restart(entry.subscribed);
    EXPECT_EQ(DB::GetInt("CheckedSubscripe"), 1);
    EXPECT_EQ(DB::GetInt("ExcludeSubscripeTestUser"), entry.excluded);
    // Later starts leave the mark as the first one set it.
    Restart(!entry.subscribed);
    EXPECT_EQ(DB::GetInt("ExcludeSubscripeTestUser"), entry.excluded);
  }
}

TEST_F(SubscribeManagerTest, TheRewardTestGroupGetsItsOwnRewardAndNoHalfPriceMoves) {
  // The fixture started as a subscriber, which set this mark to 1 and would keep the player out of
  // the group.
  DB::SetInt("ExcludeSubscripeTestUser", 0);
  CloudFlag::SetInstance(std::make_unique<FireBaseFlag>());
  Prefs::SetInt("FirebaseFlagKivShopABTest", 1);
  ASSERT_TRUE(GlobalVars::SubscribeRewardBUser());
  EXPECT_FALSE(m_subscription->CanUseAddStepDiscount());
  EXPECT_EQ(TakeReward(), kGroupBGems);
}

TEST_F(SubscribeManagerTest, ASecondManagerIsRefused) {
  // The fixture's own manager is still alive at this point, so the constructor throws.
  EXPECT_THROW(SubscribeManager(false), std::logic_error);
}

}  // namespace
}  // namespace lh
