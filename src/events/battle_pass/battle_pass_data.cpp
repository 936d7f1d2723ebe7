/*
 * Keeps the rules of a battle pass: what a level rewards, what the next level costs, and what the
 * player has reached, paid for and collected. Levels count from 1 and the lists from 0, with
 * InTrack guarding the step between them. The experience table is passed in to CanLevelUp and
 * LevelUp. Collecting a reward and buying the pass save the record as JSON text, whereas LevelUp
 * changes it in memory only.
 */
#include <algorithm>

#include "cloud/cloud_login_manager.h"
#include "events/battle_pass/battle_pass_manager.h"
#include "framework/app/app.h"
#include "framework/game_debug.h"
#include "shell/analytics/debug_switch.h"
#include "shell/analytics/fire_base_dimension.h"
#include "shell/analytics/ga.h"
#include "shell/analytics/zuvaz_ozezadez_analytics.h"
#include "shell/data/db.h"
#include "shell/data/global_vars.h"
#include "shop/ads/ads_adapter.h"

namespace lh {
namespace {

using RewardFlow = BattlePassData::RewardFlow;

constexpr const char* kLogTag = "BattlePassManager";

bool InTrack(int level, size_t length) {
  // Testing for 1 first keeps a negative level from turning into a huge unsigned number.
  return level >= 1 && static_cast<size_t>(level) <= length;
}

/// Whether `flow` already holds the free (or the paid) reward.
bool Holds(RewardFlow flow, bool freeReward) {
  return flow == RewardFlow::GetAll || flow == (freeReward ? RewardFlow::GetFree : RewardFlow::GetPaid);
}

int ActiveDays() {
  if (App::DevelopMode() && DebugSwitch::Instance && DebugSwitch::Instance->debugLT > 0) {
    return DebugSwitch::Instance->debugLT;
  }
  return App::LT;
}

}  // namespace

// ---- The rewards of a pass

bool BattlePassConfig::IsAvailable() const {
  const auto levels = static_cast<size_t>(BattlePassData::kLevels);
  return freeRewards.size() >= levels && paidRewards.size() >= levels;
}

const CommonReward* BattlePassConfig::InvokeReward(int level, bool free) const {
  const std::vector<CommonReward>& track = free ? freeRewards : paidRewards;
  return InTrack(level, track.size()) ? &track[level - 1] : nullptr;
}

// ---- The experience tables

const std::vector<BattlePassExpConfig::LevelToExpItem>& BattlePassExpConfig::GetCurrentConfig() const {
  return ConfigFor(ActiveDays());
}

const std::vector<BattlePassExpConfig::LevelToExpItem>& BattlePassExpConfig::ConfigFor(int activeDays) const {
  // Static, so that the reference returned for an empty configuration stays valid.
  static const std::vector<LevelToExpItem> kNone;
  if (expConfigs.empty()) {
    return kNone;
  }
  const LevelToExpConfigs* chosen = &expConfigs.front();
  for (const LevelToExpConfigs& table : expConfigs) {
    // The last table below the day count wins, so they must stand in rising order. With LT 0, 7
    // and 30, day 10 takes the table of 7, but day 7 still takes that of 0.
    if (table.LT < activeDays) {
      chosen = &table;
    }
  }
  return chosen->levelExp;
}

// ---- The player's record

void BattlePassData::OnAfterDeserialize() {
  // Brings a stored record to exactly kLevels entries, new ones uncollected, so that each level
  // has its entry.
  getRewards.resize(kLevels, RewardFlow::GetNone);
  level = std::clamp(level, 1, kLevels);
}

BattlePassData::RewardFlow& BattlePassData::FlowOf(int lv) {
  // Throws for a level outside the list, so check with InTrack first; the const overload answers
  // GetNone instead.
  return getRewards.at(static_cast<size_t>(lv - 1));
}

BattlePassData::RewardFlow BattlePassData::FlowOf(int lv) const {
  return InTrack(lv, getRewards.size()) ? getRewards[static_cast<size_t>(lv - 1)] : RewardFlow::GetNone;
}

bool BattlePassData::IsCollectedReward(int lv, bool freeReward) const {
  return Holds(FlowOf(lv), freeReward);
}

bool BattlePassData::IsCanCollectReward(int lv, bool freeReward, bool exceptPaid) const {
  // exceptPaid waives only the purchase; the level must still be reached and the reward
  // uncollected.
  if (!freeReward && !exceptPaid && !paid) {
    return false;
  }
  if (!InTrack(lv, getRewards.size()) || IsCollectedReward(lv, freeReward)) {
    return false;
  }
  return level >= lv;
}

void BattlePassData::SetCollectData(int lv, bool freeReward) {
  if (!InTrack(lv, getRewards.size())) {
    return;
  }
  RewardFlow& flow = FlowOf(lv);
  // Free and then paid goes from GetNone through GetFree to GetAll. Any second call gives GetAll,
  // so the reward must not be collected yet.
  if (flow == RewardFlow::GetNone) {
    flow = freeReward ? RewardFlow::GetFree : RewardFlow::GetPaid;
  } else {
    flow = RewardFlow::GetAll;
  }
  Save();
}

int BattlePassData::GetNextLevelExp(const ExpTable& table, int lv) const {
  if (lv == 0) {
    lv = level;
  }
  if (lv >= kLevels) {
    return 0;
  }
  for (const BattlePassExpConfig::LevelToExpItem& step : table) {
    // Takes the first step above the level, so the table must rise: at level 2, the step for level
    // 3 gives the cost.
    if (lv < step.level) {
      return step.exp;
    }
  }
  GameDebug::LogError(kLogTag, "ErrorExp!");
  // Not 0, so a player without experience does not level up on a table that lacks the step.
  return 1;
}

bool BattlePassData::CanLevelUp(const ExpTable& table) const {
  // The level test is needed because the cost at the top is 0, which any experience would meet.
  return level < kLevels && exp >= GetNextLevelExp(table, 0);
}

void BattlePassData::LevelUp(const ExpTable& table) {
  // The cost has to be taken before the level rises, as 0 stands for the current level. What is
  // left carries over: 130 less a cost of 100 leaves 30.
  exp -= GetNextLevelExp(table, 0);
  ++level;
  ZuvazOzezadezAnalytics::Track_bp_progress("Normal", level);
}

void BattlePassData::GetVip() {
  const std::string levelText = std::to_string(level);
  GA::LogEvent("battlepass:paidlevel:" + levelText);
  FireBaseDimension::LogEvent("battlepass_paidlevel" + levelText);
  paid = true;
  Save();
  AdsAdapter* ads = GlobalVars::Ads.get();
  // Buying the pass also removes the ads; a player who had already bought that gets an upload of
  // the user data instead.
  if (ads && ads->HasBuyRemoveAds()) {
    if (CloudLoginManager::Instance) {
      CloudLoginManager::Instance->UploadUserData();
    }
  } else if (ads) {
    ads->SetHasBuyRemoveAds(true);
  }
}

void BattlePassData::Save() const {
  DB::SetString(kStoreKey, ToJsonText(*this));
}

void BattlePassData::Reload() const {
  if (BattlePassManager::instance) {
    BattlePassManager::instance->SetCurrentData(*this);
  }
}

}  // namespace lh
