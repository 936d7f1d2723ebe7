#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "events/battle_pass/battle_pass_config.h"
#include "events/battle_pass/battle_pass_exp_config.h"
#include "platform/core/callback.h"
#include "platform/core/date_time.h"
#include "platform/core/enum_names.h"
#include "platform/core/json_record.h"
#include "platform/core/ref.h"

namespace lh {

struct AppSkin;
struct PurchaseOrder;

/// The player's progress in one season, stored under "UserBattlePassData": the season's id, whether the pass was
/// bought, the level and the experience in it, and per level which of its two rewards were taken.
struct BattlePassData {
  LH_NESTED_ENUM(RewardFlow, GetNone, GetFree, GetPaid, GetAll);
  static constexpr int kLevels = 30;
  static constexpr std::string_view kStoreKey = "UserBattlePassData";
  using ExpTable = std::vector<BattlePassExpConfig::LevelToExpItem>;

  /// Whether the reward may be taken now: the level is reached and the reward not yet taken. A paid reward needs the
  /// ticket, unless `exceptPaid` asks as if it were bought.
  bool IsCanCollectReward(int level, bool freeReward, bool exceptPaid) const;
  bool IsCollectedReward(int level, bool freeReward) const;
  /// Records the reward of the level as taken, and saves.
  void SetCollectData(int level, bool freeReward);
  /// The experience that leaves `level` (0: the record's own level) under `table`; 0 from level 30 on.
  int GetNextLevelExp(const ExpTable& table, int level) const;
  bool CanLevelUp(const ExpTable& table) const;
  /// One level up, paid with its experience. The caller saves.
  void LevelUp(const ExpTable& table);

  void Save() const;
  /// Makes it the season's current record.
  void Reload() const;

  int32_t id = 0;
  bool paid = false;
  int32_t exp = 0;
  /// From 1 to `kLevels`.
  int32_t level = 1;
  std::vector<RewardFlow> getRewards = std::vector<RewardFlow>(kLevels, RewardFlow::GetNone);

  LH_JSON_FIELDS(id, paid, exp, level, getRewards);
  /// A stored record of another build may hold another number of levels, or a level out of range.
  void OnAfterDeserialize();

  /// The ticket was bought: the paid track opens and the ads go. Saves.
  void GetVip();

 private:
  RewardFlow& FlowOf(int level);
  RewardFlow FlowOf(int level) const;
};

/// The season of levelled rewards, with a free and a paid track. A season runs from a Friday to the next one; wins
/// give experience, each level reached has its rewards to take, and the rewards left when a season ends are handed out
/// at the next home entry.
class BattlePassManager : public Tracked {
 public:
  static inline Ref<BattlePassManager> instance;
  static constexpr std::string_view kLocalConfigKey = "BattlePassLocalConfig";

  /// The cloud's compact form of `BattlePassData`: id, bought (0 or 1), experience, the levels' rewards taken, level.
  struct D {
    int32_t i = 0;
    int32_t p = 0;
    int32_t e = 0;
    std::vector<int32_t> r;
    int32_t l = 0;

    LH_JSON_FIELDS(i, p, e, r, l);
  };

  BattlePassManager() {
    if (!instance) {
      instance = this;
    }
  }

  /// The season, then the player's record of it; once a process.
  void InitData();
  void DetectActive();
  bool IsActive() const { return m_isActive; }
  const BattlePassData& CurrentData() const { return m_currentData; }
  void SetCurrentData(const BattlePassData& data) { m_currentData = data; }
  BattlePassData& CurrentData() { return m_currentData; }

  /// Hands out what the player left untaken in the season that ended, and shows the end window.
  void TryGetLosedReward();

  bool FinishPass() const { return m_currentData.level >= BattlePassData::kLevels; }
  /// The pass points that the level being played gives, as shown.
  std::string GetThisStageExpStr() const;
  void OnGameWin();
  /// The season's time left; empty without a season.
  std::string GetDeltaTime(bool showDay) const;
  /// The experience of the last win, until the home panel or the pass window has shown it.
  int lastAddExp = 0;
  bool IsPaidUser() const { return m_currentData.paid; }
  /// The pass level rose since the pass window last played it.
  bool LevelUp = false;

  /// -1 without a season.
  int GetCurrentID() const;
  /// Takes the reward of a level of the free or the paid track; false when nothing was given.
  bool AcceptReward(int level, bool free);
  /// The shop item that sells the ticket to this player.
  static int TicketShopItem();
  /// `onComplete` runs when the purchase ends, however it ends.
  void BuyTicket(Action onComplete);
  std::optional<BattlePassConfig> GetLocalConfig() const;
  void RefreshLocalConfig() const;
  /// The end of the stored record's season under the old rule of half months.
  DateTime GetOldRuleEndDate() const;
  static bool UpgradeBattlePass(const AppSkin& skin);
  void DevAddLevel(int level);
  void DevClearExp();

  std::optional<BattlePassConfig> Config;
  /// The record of the season that ended, while its untaken rewards wait to be handed out.
  std::optional<BattlePassData> OldData;
  BattlePassExpConfig ExpConfigs;
  DateTime endTime = DateTime::Min();
  bool needGetReward = false;
  /// The experience after the last win, before its levels rose; the pass window counts up from it.
  int tmp_exp = 0;

  /// Where the ended season's record waits until its rewards are handed out; the store's own record is the new
  /// season's from the first start on, so that the cloud merges that one.
  static constexpr std::string_view kEndedDataKey = "BattlePassEndedData";

 private:
  void InitConfig();
  void InitUserData();
  /// The stored record becomes the current one, or waits as the ended season's; nothing when it does not read.
  void AdoptStoredRecord(std::optional<BattlePassData> stored);
  /// False when another ended season already waits.
  bool KeepEndedRecord(const BattlePassData& stored);
  void GrantLostRewards(const BattlePassConfig& ended);
  void OnFinishPass();
  void OnTicketOrderEnded(const PurchaseOrder& order, const Action& onComplete);
  void OnTicketBought();
  const BattlePassData::ExpTable& ExpTable() const { return ExpConfigs.GetCurrentConfig(); }

  bool m_isActive = false;
  bool m_inited = false;
  bool m_fixOldDataID = false;
  BattlePassData m_currentData;
};

}  // namespace lh
