#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "events/endless_rewards/endless_rewards_setting_data.h"
#include "platform/core/callback.h"
#include "platform/core/date_time.h"
#include "platform/core/json_record.h"
#include "platform/core/ref.h"

namespace lh {

struct PurchaseOrder;
enum class OrderState : int32_t;

/// The weekly window that offers an endless chain of rewards: three links show, the first can be claimed (free, for
/// an ad or bought), and each claim appends the next. The chain walks the normal links once, then the loop links for
/// ever.
class EndlessRewardsManager : public Tracked {
 public:
  static inline Ref<EndlessRewardsManager> Instance;
  static constexpr std::string_view KEY_REWARDS = "EndlessRewards_Rewards";
  static constexpr std::string_view KEY_POP_DAY = "EndlessRewards_PopDay";
  static constexpr std::string_view KEY_FIRST_OPEN = "EndlessRewards_FirstOpen";
  static constexpr std::string_view KEY_LAST_END_DATE = "EndlessRewards_LastEndDate";
  static constexpr std::string_view KEY_CONFIG_TYPE = "EndlessRewards_ConfigType";
  static constexpr std::string_view KEY_ADS_DATE = "EndlessRewards_AdsDate";
  static constexpr int m_rewardListCount = 3;

  /// A link of the player's chain: `group` 1 points into the normal links, 2 into the loop links.
  struct RewardConfig {
    int group = 0;
    int index = 0;

    LH_JSON_FIELDS(group, index);
  };

  /// The chain as stored under `KEY_REWARDS`.
  struct Chain {
    std::vector<RewardConfig> target;

    LH_JSON_FIELDS(target);
  };

  EndlessRewardsManager() { Instance = this; }

  // TODO(events): the gate.
  void DetectActive() {}
  bool IsActive() const { return false; }
  // TODO(events): watch the end of the event.
  void Update() {}
  /// Whether the window is due; asking clears the mark.
  // TODO(events): the gate and the mark.
  bool NeedPop() { return false; }
  // TODO(events): a paid link of the chain that was bought when nobody waited for it.
  void Supplement(const PurchaseOrder& /*order*/) {}

  // TODO(events): the chain, its claims, the countdowns and the developer panel's reset.
  void Init();
  void LoadData();
  const EndlessRewardsSettingData::RewardData& GetActiveRewardData();
  std::string GetCdStr() const;
  const std::vector<EndlessRewardsSettingData::RewardItem>& GetRewardItems() const;
  /// `onComplete` hears how the claim ended: `Complete` for a free link and a watched ad.
  void ClaimRewards(int index, Callback<void(OrderState)> onComplete);
  void AddNewRewardItem();
  void OnPurchaseComplete(const PurchaseOrder& order, Callback<void(OrderState)> onComplete);
  static void BuyEndlessRewards(const std::string& orderTitle);
  static void AdsEndlessRewards(const std::string& point);
  std::string GetAdsCountDown();
  void ResetData();
};

}  // namespace lh
