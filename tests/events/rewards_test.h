#pragma once

#include "events/rewards/game_reward_manager.h"
#include "shell/data/game_user_item_manager.h"
#include "shell/data/local_user.h"
#include "shell/player_data_test.h"
#include "shell/time/count_down_manager.h"

namespace lh {

/// The fixture of tests about granting: the player's data, the inventory, the countdowns and the reward manager, with
/// no window. Balances are read as gains, since a new player's first gain brings the starting ones.
class RewardsTest : public PlayerDataTest {
 protected:
  RewardsTest() {
    m_countdowns.Load();
    LocalUser::Current().AddCoin(1, "Start");
    m_startCoins = LocalUser::Current().Coins;
    m_startMoney = LocalUser::Current().Money;
    TakeReports("design");
  }

  int CoinsGained() const { return LocalUser::Current().Coins - m_startCoins; }
  int MoneyGained() const { return LocalUser::Current().Money - m_startMoney; }
  /// The whole minutes left on a countdown, or -1 for none.
  int MinutesLeft(const char* key) const {
    const TimeSpan left = m_countdowns.GetCountDownValue(key, CountDownType::Local);
    return left == TimeSpan::Min() ? -1 : static_cast<int>(left.TotalSeconds()) / 60;
  }

  CountDownManager m_countdowns;
  GameUserItemManager m_items;
  GameRewardManager m_rewards;

 private:
  int m_startCoins = 0;
  int m_startMoney = 0;
};

}  // namespace lh
