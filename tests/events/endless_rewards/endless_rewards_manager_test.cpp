/*
 * Checks the weekly endless-rewards chain: when its window opens and closes, which links are
 * offered, how a claim moves the chain on, and what survives a restart. Tests set the clock, the
 * player's level, the switch or the purchase total, then call DetectActive or Update and compare
 * the manager's answers with the text stored in DB. The manager keeps three visible links as pairs
 * of group and index, where group 1 is the normal list and group 2 the loop list. DB outlives a
 * manager, so constructing a second one stands for a restart.
 */
#include "events/endless_rewards/endless_rewards_manager.h"

#include <string>
#include <vector>

#include "events/endless_rewards/endless_rewards_setting_data.h"
#include "events/rewards_test.h"
#include "platform/core/wall_clock.h"
#include "shell/data/db.h"
#include "shop/purchases/purchase_manager.h"
#include "shop/purchases/purchase_order.h"

namespace lh {
namespace {

using ClaimType = EndlessRewardsSettingData::ClaimType;
using RewardConfig = EndlessRewardsManager::RewardConfig;

/// A link that gives `coins` coins.
EndlessRewardsSettingData::RewardItem Link(int coins, ClaimType type = ClaimType::Free) {
  CommonReward reward;
  reward.type = ResType::Coin;
  reward.count = coins;
  // A link of type Purchase gets purchase code 19 and the other types get 0. Links passes no type,
  // so the whole chains built here are free.
  return {.type = type, .purchaseCode = type == ClaimType::Purchase ? 19 : 0, .adsPoint = "", .rewards = {reward}};
}

/// Coins tell the links apart: normal links give 1, 2, 3..., loop links 101, 102...
std::vector<EndlessRewardsSettingData::RewardItem> Links(int count, int first) {
  std::vector<EndlessRewardsSettingData::RewardItem> links;
  for (int i = 0; i < count; ++i) {
    links.push_back(Link(first + i));
  }
  return links;
}

class EndlessRewardsTest : public RewardsTest {
 protected:
  // The records must be filled before a test constructs its manager or calls DetectActive, since
  // both work from them. The clock is not set here: tests that do not set it themselves, such as
  // the one expecting pop day 31, depend on the date they inherit.
  EndlessRewardsTest() {
    m_settings->moduleSwitch["EndlessReward"] = {.cloudKey = "EndlessReward", .state = true};
    EndlessRewardsSettingData& endless = m_settings->Record(endlessRewardsSettingData);
    endless.openLevel = 15;
    endless.openWeek = Weekday::Friday;
    endless.duration = 72;
    endless.adsInterval = 30;
    // The two offers differ in their hundreds and in length: six normal links and four looping
    // ones for purchases (1 to 6, 101 to 104), four and three for ads (201 to 204, 301 to 303). A
    // coin count therefore tells both the offer and the list a shown link came from.
    endless.purchaseData = {.normalRewards = Links(6, 1), .loopRewards = Links(4, 101)};
    endless.adsData = {.normalRewards = Links(4, 201), .loopRewards = Links(3, 301)};
    LocalUser::Current().SetAvailabeStage(20);
    PurchaseManager::TotalPurchase = 0;
  }

  /// The coins of the shown links, which name them.
  static std::vector<int> Shown(const EndlessRewardsManager& manager) {
    std::vector<int> coins;
    for (const auto& item : manager.GetRewardItems()) {
      coins.push_back(item.rewards.front().count);
    }
    return coins;
  }

  // Parses the chain back from DB instead of asking the manager, so a change that was made in
  // memory but not saved fails the comparison.
  static std::vector<RewardConfig> Stored() {
    return FromJsonText<EndlessRewardsManager::Chain>(DB::GetString(EndlessRewardsManager::KEY_REWARDS)).target;
  }
};

// The end is the latest open day at midnight plus the duration: Friday 30 January plus 72 hours
// gives Monday 2 February 00:00, and that instant still counts as inside. EndDate is expected to
// hold the same value after the window has closed.
TEST_F(EndlessRewardsTest, TheWindowRunsFromTheLatestOpenDayForItsHours) {
  struct Case {
    Weekday openWeek;
    int duration;
    DateTime now;
    bool active;
    DateTime end;
  };
  const Case cases[] = {
      // Saturday 10:00 in a window of Friday and 72 hours.
      {Weekday::Friday, 72, DateTime(2026, 1, 31, 10), true, DateTime(2026, 2, 2)},
      // The open day itself, at midnight.
      {Weekday::Friday, 72, DateTime(2026, 1, 30), true, DateTime(2026, 2, 2)},
      // Monday 00:00 is still in; one second later it is not.
      {Weekday::Friday, 72, DateTime(2026, 2, 2), true, DateTime(2026, 2, 2)},
      {Weekday::Friday, 72, DateTime(2026, 2, 2, 0, 0, 1), false, DateTime(2026, 2, 2)},
      // A Sunday window of 48 hours has ended by Tuesday.
      {Weekday::Sunday, 48, DateTime(2026, 2, 3, 9), false, DateTime(2026, 2, 3)},
      {Weekday::Sunday, 48, DateTime(2026, 2, 2, 23), true, DateTime(2026, 2, 3)},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.now.ToIso8601());
    WallClock::Set(entry.now);
    m_settings->Record(endlessRewardsSettingData).openWeek = entry.openWeek;
    m_settings->Record(endlessRewardsSettingData).duration = entry.duration;
    EndlessRewardsManager manager;
    manager.DetectActive();
    EXPECT_EQ(manager.IsActive(), entry.active);
    EXPECT_EQ(manager.EndDate(), entry.end);
    // DB is not emptied between cases. The fourth case therefore also proves that DetectActive
    // deletes the chain which the third case stored.
    EXPECT_EQ(DB::HasKey(EndlessRewardsManager::KEY_REWARDS), entry.active);
  }
}

// The open level is inclusive: 14 is refused and 15 accepted. One manager serves all three steps,
// so DetectActive has to judge the gate afresh on each call and not keep an earlier refusal.
TEST_F(EndlessRewardsTest, TheGateNeedsTheSwitchAndTheOpenLevel) {
  EndlessRewardsManager manager;
  LocalUser::Current().SetAvailabeStage(14);
  manager.DetectActive();
  EXPECT_FALSE(manager.IsActive());
  LocalUser::Current().SetAvailabeStage(15);
  m_settings->moduleSwitch["EndlessReward"].state = false;
  manager.DetectActive();
  EXPECT_FALSE(manager.IsActive());
  m_settings->moduleSwitch["EndlessReward"].state = true;
  manager.DetectActive();
  EXPECT_TRUE(manager.IsActive());
}

TEST_F(EndlessRewardsTest, EachClaimDropsTheFirstLinkAndTheChainLoopsAfterTheNormalLinks) {
  // Both keys are written before the manager exists because its constructor loads the chain. Shown
  // is read without any call to DetectActive.
  DB::SetString(EndlessRewardsManager::KEY_REWARDS,
                R"({"target":[{"group":1,"index":3},{"group":1,"index":4},{"group":1,"index":5}]})");
  DB::SetInt(EndlessRewardsManager::KEY_CONFIG_TYPE, EndlessRewardsManager::kConfigPurchase);
  EndlessRewardsManager manager;
  EXPECT_EQ(Shown(manager), (std::vector<int>{4, 5, 6}));
  // Six normal links end at index 5, so the link after {1, 5} is {2, 0}. The four loop links end
  // at index 3, so the link after {2, 3} is {2, 0} again, and the normal links do not come back.
  const std::vector<std::vector<RewardConfig>> walk = {
      {{1, 4}, {1, 5}, {2, 0}}, {{1, 5}, {2, 0}, {2, 1}}, {{2, 0}, {2, 1}, {2, 2}},
      {{2, 1}, {2, 2}, {2, 3}}, {{2, 2}, {2, 3}, {2, 0}},
  };
  for (const std::vector<RewardConfig>& expected : walk) {
    manager.AddNewRewardItem();
    EXPECT_EQ(manager.GetChain().target, expected);
    EXPECT_EQ(Stored(), expected);
  }
  EXPECT_EQ(Shown(manager), (std::vector<int>{103, 104, 101}));
}

// Index 6 lies one past the six normal links. The repair does not keep the valid {1, 5} beside it:
// the three links are replaced by the start of the loop list, written back to DB, and reported
// with a single error.
TEST_F(EndlessRewardsTest, AStoredChainPastTheListsStartsOnTheLoopAndSaysSo) {
  DB::SetString(EndlessRewardsManager::KEY_REWARDS,
                R"({"target":[{"group":1,"index":5},{"group":1,"index":6},{"group":2,"index":0}]})");
  DB::SetInt(EndlessRewardsManager::KEY_CONFIG_TYPE, EndlessRewardsManager::kConfigPurchase);
  EndlessRewardsManager manager;
  EXPECT_EQ(Shown(manager), (std::vector<int>{101, 102, 103}));
  EXPECT_EQ(Stored(), (std::vector<RewardConfig>{{2, 0}, {2, 1}, {2, 2}}));
  EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(EndlessRewardsTest, TheFirstWindowOffersPurchasesThenAdsUnlessThePlayerHasPaid) {
  EndlessRewardsManager manager;
  manager.DetectActive();
  EXPECT_EQ(manager.ConfigType(), EndlessRewardsManager::kConfigPurchase);
  EXPECT_EQ(Shown(manager), (std::vector<int>{1, 2, 3}));
  // The next Friday.
  WallClock::Set(DateTime(2026, 2, 6, 9));
  // The same manager meets a new window here, so DetectActive must replace the purchase chain with
  // a fresh one from the ads lists, starting at 201.
  manager.DetectActive();
  EXPECT_FALSE(manager.IsFirstOpen());
  EXPECT_EQ(manager.ConfigType(), EndlessRewardsManager::kConfigAds);
  EXPECT_EQ(Shown(manager), (std::vector<int>{201, 202, 203}));
  // A purchase counts from the window after it.
  PurchaseManager::TotalPurchase = 4.99f;
  // Still the window of 6 February. The offer is picked when a window opens, so detecting again
  // after a payment must not swap the chain under the player; the window of 13 February is the
  // first to see the purchase total.
  manager.DetectActive();
  EXPECT_EQ(manager.ConfigType(), EndlessRewardsManager::kConfigAds);
  WallClock::Set(DateTime(2026, 2, 13, 9));
  manager.DetectActive();
  EXPECT_EQ(manager.ConfigType(), EndlessRewardsManager::kConfigPurchase);
}

// The inner scope destroys the first manager, so the second can know the moved chain only from DB.
// It detects the same window again and must neither restart the chain at link 1 nor credit the
// claimed coin a second time.
TEST_F(EndlessRewardsTest, AFreeClaimCreditsOnceAndStoresTheMovedChainAtOnce) {
  {
    EndlessRewardsManager manager;
    manager.DetectActive();
    std::vector<OrderState> heard;
    manager.ClaimRewards(0, [&heard](OrderState state) { heard.push_back(state); });
    EXPECT_EQ(heard, (std::vector<OrderState>{OrderState::Complete}));
    EXPECT_EQ(CoinsGained(), 1);
    EXPECT_EQ(Stored(), (std::vector<RewardConfig>{{1, 1}, {1, 2}, {1, 3}}));
  }
  // A restart finds the chain where the claim left it.
  EndlessRewardsManager restarted;
  restarted.DetectActive();
  EXPECT_EQ(Shown(restarted), (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(CoinsGained(), 1);
}

TEST_F(EndlessRewardsTest, ABoughtLinkCreditsTheOrdersOwnRewardsAndMovesOn) {
  EndlessRewardsManager manager;
  manager.DetectActive();
  PurchaseOrder bought;
  bought.state = OrderState::Complete;
  bought.title = "19";
  // The first link of the chain is worth 1 coin, so a gain of 50 shows that the credit comes from
  // the order and not from the link on display. The chain still moves by one link, as after a free
  // claim.
  bought.gives = Link(50).rewards;
  std::vector<OrderState> heard;
  manager.OnPurchaseComplete(bought, [&heard](OrderState answer) { heard.push_back(answer); });
  EXPECT_EQ(heard, (std::vector<OrderState>{OrderState::Complete}));
  EXPECT_EQ(CoinsGained(), 50);
  EXPECT_EQ(Stored(), (std::vector<RewardConfig>{{1, 1}, {1, 2}, {1, 3}}));
}

TEST_F(EndlessRewardsTest, TheAdCoolDownRunsItsMinutesAndLeavesTheWindowCountdownAlone) {
  WallClock::Set(DateTime(2026, 1, 31, 12));
  EndlessRewardsManager manager;
  manager.DetectActive();
  manager.Update();
  // No Update runs between this reading and the last one, so the comparison shows that computing
  // the ads countdown leaves the window's own text untouched.
  const std::string windowLeft = manager.GetCdStr();
  EXPECT_EQ(manager.GetAdsCountDown(), "");
  manager.SetLastAdsDate(WallClock::Now());
  // With an interval of 30 minutes from 12:00, the countdown is still running one second before
  // 12:30 and is over one second after it.
  WallClock::Set(DateTime(2026, 1, 31, 12, 29, 59));
  EXPECT_NE(manager.GetAdsCountDown(), "");
  WallClock::Set(DateTime(2026, 1, 31, 12, 30, 1));
  EXPECT_EQ(manager.GetAdsCountDown(), "");
  EXPECT_EQ(manager.GetCdStr(), windowLeft);
}

// NeedPop consumes its answer: the first call after detection returns true and the second false.
// It is false before detection too, as no window is known to be open yet.
TEST_F(EndlessRewardsTest, TheWindowPopsOnceALoadAndTheEndOfTheWindowEndsTheChain) {
  EndlessRewardsManager manager;
  EXPECT_FALSE(manager.NeedPop());
  manager.DetectActive();
  EXPECT_TRUE(manager.NeedPop());
  EXPECT_FALSE(manager.NeedPop());
  EXPECT_EQ(DB::GetInt(EndlessRewardsManager::KEY_POP_DAY), 31);
  WallClock::Set(DateTime(2026, 2, 2, 0, 0, 1));
  // Update alone has to notice that the end has passed, one second after midnight, and delete the
  // stored chain. DetectActive is not called again.
  manager.Update();
  EXPECT_FALSE(manager.IsActive());
  EXPECT_FALSE(DB::HasKey(EndlessRewardsManager::KEY_REWARDS));
}

}  // namespace
}  // namespace lh
