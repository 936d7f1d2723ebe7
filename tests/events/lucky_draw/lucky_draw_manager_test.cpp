#include "events/lucky_draw/lucky_draw_manager.h"

#include <memory>
#include <string>
#include <vector>

#include "events/lucky_draw/lucky_draw_reward_setting.h"
#include "events/rewards_test.h"
#include "platform/store/prefs.h"
#include "shell/data/db.h"
#include "shell/flags/cloud_flag.h"
#include "shell/flags/fire_base_flag.h"

namespace lh {
namespace {

/// Each slot pays coins that name it: slot i gives 100 + i. Each table has one slot that can come up, so that a
/// random draw shows which table it came from.
std::vector<RandomCommonReward> Table(int drawnSlot) {
  std::vector<RandomCommonReward> table;
  for (int slot = 0; slot < LuckyDrawManager::kSlots; ++slot) {
    CommonReward coins;
    coins.type = ResType::Coin;
    coins.count = 100 + slot;
    table.push_back({.weight = slot == drawnSlot ? 1 : 0, .rewards = {coins}});
  }
  return table;
}

constexpr int kNormalSlot = 4;
constexpr int kAdsSlot = 3;
constexpr int kUserBSlot = 5;

class LuckyDrawTest : public RewardsTest {
 protected:
  LuckyDrawTest() {
    CloudFlag::SetInstance(std::make_unique<FireBaseFlag>());
    m_settings->Record(luckyDrawRewardConfig) = {
        .m_normalConfigs = Table(kNormalSlot), .m_adsConfigs = Table(kAdsSlot), .m_bUserConfigs = Table(kUserBSlot)};
    m_settings->moduleSwitch["LuckyDraw"] = {.cloudKey = "LuckyDraw", .state = true};
    m_settings->OpenLuckyDrawLevel = 18;
    m_settings->OpenLuckyDrawLevelUserB = 25;
  }

  static void PutInGroupB(bool inGroup) {
    LumenhalleApp::SettingData->moduleSwitch["ShopBSystem"] = {.cloudKey = "ShopBSystem", .state = inGroup};
    Prefs::SetInt("FirebaseFlagActivityFreeHeartABTest", inGroup ? 1 : 0);
  }

  /// Spins once after `spinsBefore` spins; the slot, and the coins credited.
  std::pair<int, int> SpinAfter(int spinsBefore, bool money) {
    DB::SetInt(LuckyDrawManager::KEY_DRAW_COUNT, spinsBefore);
    LuckyDrawManager draw;
    draw.moneyDraw = money;
    const int before = CoinsGained();
    const int slot = draw.OnDraw();
    return {slot, CoinsGained() - before};
  }
};

TEST_F(LuckyDrawTest, EarlySpinsStopOnFixedSlotsHoweverPaidAndOthersDrawFromTheirTable) {
  struct Case {
    bool userB;
    int spinsBefore;
    bool money;
    int slot;
  };
  const Case cases[] = {
      // The 6th, 11th and 51st spins are fixed, even by ad.
      {false, 5, false, 6},
      {false, 5, true, 6},
      {false, 10, false, 2},
      {false, 50, true, 6},
      // Around them the draw is random again, from the table of the way it was paid for.
      {false, 0, false, kAdsSlot},
      {false, 4, true, kNormalSlot},
      {false, 11, false, kAdsSlot},
      {false, 51, true, kNormalSlot},
      // The B group never gets a fixed prize and always draws from its own table.
      {true, 5, false, kUserBSlot},
      {true, 10, true, kUserBSlot},
      {true, 0, false, kUserBSlot},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(testing::Message() << entry.userB << " " << entry.spinsBefore << " " << entry.money);
    PutInGroupB(entry.userB);
    const auto [slot, coins] = SpinAfter(entry.spinsBefore, entry.money);
    EXPECT_EQ(slot, entry.slot);
    // The slot that the wheel shows is the one that was paid.
    EXPECT_EQ(coins, 100 + entry.slot);
    EXPECT_EQ(DB::GetInt(LuckyDrawManager::KEY_DRAW_COUNT), entry.spinsBefore + 1);
  }
}

TEST_F(LuckyDrawTest, TheGateAndThePriceFollowTheGroup) {
  struct Case {
    bool userB;
    int reached;
    bool active;
    int price;
  };
  const Case cases[] = {
      {false, 18, true, 50},
      {false, 17, false, 50},
      {true, 18, false, 90},
      {true, 25, true, 90},
  };
  LuckyDrawManager draw;
  for (const Case& entry : cases) {
    SCOPED_TRACE(testing::Message() << entry.userB << " " << entry.reached);
    PutInGroupB(entry.userB);
    LocalUser::Current().SetAvailabeStage(entry.reached);
    draw.DetectActive();
    EXPECT_EQ(draw.IsActive(), entry.active);
    EXPECT_EQ(LuckyDrawManager::Price(), entry.price);
  }
  m_settings->moduleSwitch["LuckyDraw"].state = false;
  draw.DetectActive();
  EXPECT_FALSE(draw.IsActive());
}

TEST_F(LuckyDrawTest, AnEmptyTableCountsTheSpinAndCreditsNothing) {
  m_settings->Record(luckyDrawRewardConfig) = {};
  const auto [slot, coins] = SpinAfter(2, false);
  EXPECT_EQ(slot, 0);
  EXPECT_EQ(coins, 0);
  EXPECT_EQ(DB::GetInt(LuckyDrawManager::KEY_DRAW_COUNT), 3);
  EXPECT_EQ(TakeErrors().size(), 1u);
}

}  // namespace
}  // namespace lh
