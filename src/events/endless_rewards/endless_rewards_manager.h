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
///
/// The window opens at 00:00 of the settings' weekday and lasts their hours. Each window chooses its chain once: the
/// one with purchases for a player who has paid before and for the first window of the install, else the one with ads.
/// A claim credits its rewards and stores the moved chain in the same frame; the caller shows them.
class EndlessRewardsManager : public Tracked {
 public:
  static inline Ref<EndlessRewardsManager> Instance;
  static constexpr std::string_view KEY_REWARDS = "EndlessRewards_Rewards";
  static constexpr std::string_view KEY_POP_DAY = "EndlessRewards_PopDay";
  static constexpr std::string_view KEY_FIRST_OPEN = "EndlessRewards_FirstOpen";
  static constexpr std::string_view KEY_LAST_END_DATE = "EndlessRewards_LastEndDate";
  static constexpr std::string_view KEY_CONFIG_TYPE = "EndlessRewards_ConfigType";
  static constexpr std::string_view KEY_ADS_DATE = "EndlessRewards_AdsDate";
  static constexpr std::string_view kRewardSource = "EndlessRewards";
  static constexpr int m_rewardListCount = 3;

  /// Which of the settings' chains the window uses.
  static constexpr int kConfigUnchosen = 0;
  static constexpr int kConfigAds = 1;
  static constexpr int kConfigPurchase = 2;

  /// A link of the player's chain: `group` 1 points into the normal links, 2 into the loop links.
  struct RewardConfig {
    static constexpr int kNormal = 1;
    static constexpr int kLoop = 2;

    int group = 0;
    int index = 0;

    bool operator==(const RewardConfig&) const = default;
    LH_JSON_FIELDS(group, index);
  };

  /// The chain as stored under `KEY_REWARDS`.
  struct Chain {
    std::vector<RewardConfig> target;

    LH_JSON_FIELDS(target);
  };

  /// Throws when one exists already.
  EndlessRewardsManager();

  void Init();
  /// The flags and the chain from the store; a chain that points past the settings' lists starts on the loop links.
  void LoadData();
  /// The chain of the settings that the window uses, choosing it when it is not chosen yet.
  const EndlessRewardsSettingData::RewardData& GetActiveRewardData();

  /// The switch, the open level and the window; a new window starts a fresh chain, and outside one the chain goes.
  void DetectActive();
  bool IsActive() const { return m_isActive; }
  /// Each frame: the time left, and the end of the window.
  void Update();
  /// Whether the window is due; asking clears the mark until the next load.
  bool NeedPop();

  /// The time left in the window.
  std::string GetCdStr() const;
  const std::vector<EndlessRewardsSettingData::RewardItem>& GetRewardItems() const { return m_rewards; }
  const Chain& GetChain() const { return m_rewardConfig; }
  /// Claims the shown link `index` (the window passes 0). `onComplete` hears how the claim ended: `Complete` for a
  /// free link and a watched ad, the order's state for a bought one; a refused ad never answers.
  void ClaimRewards(int index, Callback<void(OrderState)> onComplete);
  /// Drops the first link and appends the one after the last.
  void AddNewRewardItem();
  void OnPurchaseComplete(const PurchaseOrder& order, Callback<void(OrderState)> onComplete);
  /// A bought link that came late: the shop grants it, the chain moves on.
  void Supplement(const PurchaseOrder& order);
  static void BuyEndlessRewards(const std::string& orderTitle);
  static void AdsEndlessRewards(const std::string& point);
  /// The time left before the next ad link may be claimed; empty when one may be now.
  std::string GetAdsCountDown();
  /// The developers' fresh start.
  void ResetData();

  bool IsFirstOpen() const { return m_isFirstOpen; }
  void SetIsFirstOpen(bool value);
  int64_t LastEndDate() const { return m_lastEndDate; }
  void SetLastEndDate(int64_t ticks);
  int ConfigType() const { return m_configType; }
  void SetConfigType(int type);
  DateTime LastAdsDate() const { return m_lastAdsDate; }
  void SetLastAdsDate(DateTime date);
  DateTime EndDate() const { return m_endDate; }

 private:
  const EndlessRewardsSettingData& Settings() const;
  void BuildChain(int group);
  /// False when the stored chain has a link past its list.
  bool ReadChain(const std::string& stored);
  void StoreChain() const;
  void GrantAndMoveOn(const std::vector<CommonReward>& rewards);
  void ClaimByAd(const EndlessRewardsSettingData::RewardItem& item, Callback<void(OrderState)> onComplete);
  void ClaimByPurchase(const EndlessRewardsSettingData::RewardItem& item, Callback<void(OrderState)> onComplete);
  /// The window that began at the latest open day; false outside it.
  bool IsInWindow();

  bool m_isActive = false;
  DateTime m_endDate;
  Chain m_rewardConfig;
  std::vector<EndlessRewardsSettingData::RewardItem> m_rewards;
  TimeSpan m_timeSpan;
  bool m_isBuying = false;
  bool m_isFirstOpen = true;
  int64_t m_lastEndDate = 0;
  int m_configType = kConfigUnchosen;
  DateTime m_lastAdsDate;
  TimeSpan m_adsTimeSpan;
  bool m_needPop = false;
  bool m_loaded = false;
};

}  // namespace lh
