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

/// The player's progress in one season, stored under "UserBattlePassData": the season's id, whether the pass was
/// bought, the level and the experience in it, and per level which of its two rewards were taken.
struct BattlePassData {
  LH_NESTED_ENUM(RewardFlow, GetNone, GetFree, GetPaid, GetAll);
  static constexpr int kLevels = 30;
  static constexpr std::string_view kStoreKey = "UserBattlePassData";
  using ExpTable = std::vector<BattlePassExpConfig::LevelToExpItem>;

  // TODO(events): the season's rules.
  bool IsCanCollectReward(int /*level*/, bool /*freeReward*/, bool /*exceptPaid*/) const { return false; }
  bool IsCollectedReward(int level, bool freeReward) const;
  void SetCollectData(int level, bool freeReward);
  int GetNextLevelExp(const ExpTable& table, int level) const;
  bool CanLevelUp(const ExpTable& table) const;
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
  // TODO(events): the paid track of the season, bought.
  void GetVip() {}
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

  // TODO(events): the gate, and the player's progress.
  void DetectActive() {}
  bool IsActive() const { return false; }
  const BattlePassData& CurrentData() const { return m_currentData; }
  void SetCurrentData(const BattlePassData& data) { m_currentData = data; }
  BattlePassData& CurrentData() { return m_currentData; }

  // TODO(events): hand out what the player left uncollected in the last season.
  void TryGetLosedReward() {}

  // TODO(events): load the season.
  void InitData() {}
  // TODO(events): the last level of the pass, and the experience of a won level.
  bool FinishPass() const { return false; }
  /// The pass points that the level being played gives, as shown.
  std::string GetThisStageExpStr() const { return "0"; }
  void OnGameWin() {}
  // TODO(events): the season's time left, and the experience that the home panel has not shown yet.
  std::string GetDeltaTime(bool /*showDay*/) const { return {}; }
  int lastAddExp = 0;
  // TODO(events): the paid track.
  bool IsPaidUser() const { return false; }
  // TODO(events): set when the player's pass level rose.
  bool LevelUp = false;

  // TODO(events): the season's id, taking a level's reward, the ticket, the kept season and the developer panel's
  // operations.
  int GetCurrentID() const;
  bool AcceptReward(int level, bool free);
  /// `onComplete` runs when the purchase ends, however it ends.
  void BuyTicket(Action onComplete);
  std::optional<BattlePassConfig> GetLocalConfig() const;
  void RefreshLocalConfig() const;
  DateTime GetOldRuleEndDate() const;
  static bool UpgradeBattlePass(const AppSkin& skin);
  void DevAddLevel(int level);
  void DevClearExp();

  std::optional<BattlePassConfig> Config;
  /// The record found in the store at start-up, while it belongs to an earlier season.
  std::optional<BattlePassData> OldData;
  BattlePassExpConfig ExpConfigs;
  DateTime endTime = DateTime::Min();
  bool needGetReward = false;
  /// The experience after the last win, before its levels rose; the pass window counts up from it.
  int tmp_exp = 0;

 private:
  BattlePassData m_currentData;
};

}  // namespace lh
