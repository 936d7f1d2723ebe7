// Which season runs, the player's record of it, and the handing out of a season that ended.

#include "events/battle_pass/battle_pass_config.h"
#include "events/battle_pass/battle_pass_exp_config.h"
#include "events/battle_pass/battle_pass_manager.h"
#include "events/common/event_clock.h"
#include "events/rewards/game_reward_manager.h"
#include "framework/app/app.h"
#include "framework/app/app_skin.h"
#include "framework/game_debug.h"
#include "home/map_pop_manager.h"
#include "shell/analytics/fire_base_dimension.h"
#include "shell/analytics/ga.h"
#include "shell/analytics/zuvaz_ozezadez_analytics.h"
#include "shell/data/db.h"
#include "shell/flags/cloud_flag.h"
#include "shell/settings/lumenhall_setting_data.h"

namespace lh {
namespace {

constexpr const char* kLogTag = "BattlePassManager";
/// A Friday: seasons run from a Friday midnight to the next.
DateTime Origin() {
  return {2021, 11, 19};
}
// The id of the week that begins at Origin; each later week counts one more.
constexpr int kFirstWeekId = 100;
/// Builds before the week rule numbered their seasons by half months from this day.
DateTime OldRuleOrigin() {
  return {2021, 4, 1};
}
// The id of the first half month, so an old id minus this gives the half months since
// OldRuleOrigin.
constexpr int kOldRuleFirstId = 3;

constexpr std::string_view kUpgradedKey = "UpgradeBattlePassWeekID";
// Holds the id of the one season that runs for two weeks.
constexpr std::string_view kLongerIdKey = "LongerBattlePassID";
constexpr std::string_view kOldFixKey = "FixNewBattlePassWeekID";
constexpr std::string_view kExpRemoteKey = "BattlePassExpRemoteConfig";

/// Nothing for an empty or unreadable text.
std::optional<BattlePassData> ReadRecord(std::string_view key) {
  const std::string text = DB::GetString(key);
  if (text.empty()) {
    return std::nullopt;
  }
  return TryFromJsonText<BattlePassData>(text);
}

/// The remote tables, when they read and hold at least one table; else the settings' own.
BattlePassExpConfig ExpTables(const BattlePassExpConfig& kept, bool haveKept) {
  const BattlePassExpConfig& defaults = LumenhallSettingData::Current().Record(battlePassDefaultExpConfig);
  const std::string remote = CloudFlag::Instance().GetStringFlag(kExpRemoteKey);
  if (remote.empty()) {
    // No remote text is no error: tables that were already loaded stay in use, and the settings'
    // own serve the first time.
    return haveKept ? kept : defaults;
  }
  std::optional<BattlePassExpConfig> parsed = TryFromJsonText<BattlePassExpConfig>(remote);
  if (!parsed || parsed->expConfigs.empty()) {
    GameDebug::LogError(kLogTag, "the remote experience tables do not read; the default ones hold");
    // A broken remote text goes back to the settings' tables, even when others were loaded before.
    return defaults;
  }
  return *parsed;
}

void LogSeasonEnd(const BattlePassData& ended, int currentId) {
  const std::string word = ended.paid ? "paidlevelend" : "freelevelend";
  // The level is logged only for the season directly before this one. With 141 running, a record
  // of 140 logs its level, while one of 138 counts as EarlierPass.
  if (ended.id + 1 == currentId) {
    const std::string levelText = std::to_string(ended.level);
    GA::LogEvent("battlepass:" + word + ":" + levelText);
    FireBaseDimension::LogEvent("battlepass_" + word + "_lv" + levelText);
  } else {
    GA::LogEvent("battlepass:" + word + ":EarlierPass");
    FireBaseDimension::LogEvent("battlepass_" + word + "_EarlierPass");
  }
  ZuvazOzezadezAnalytics::Track_bp_progress("End", ended.level);
  ZuvazOzezadezAnalytics::Track_bp_progress("Normal", 0);
}

}  // namespace

void BattlePassManager::InitData() {
  // The exchange sets the flag and returns its old value, so later calls leave here.
  if (std::exchange(m_inited, true)) {
    return;
  }
  // The season comes first: InitUserData compares the stored id with the one set here, and
  // AdoptStoredRecord depends on m_fixOldDataID.
  InitConfig();
  InitUserData();
}

void BattlePassManager::InitConfig() {
  BattlePassConfig config;
  const BattlePassConfig& defaults = LumenhallSettingData::Current().Record(battlePassDefaultConfig);
  config.freeRewards = defaults.freeRewards;
  config.paidRewards = defaults.paidRewards;

  const DateTime now = EventClock::Now();
  const int days = EventClock::DaysFrom(Origin(), now);
  // Runs to the next Friday midnight. On day 10 after Origin, 10 % 7 is 3, so the end is 4 days
  // on, at day 14. On a Friday the remainder is 0 and a full week lies ahead.
  endTime = now.Date().AddDays(EventClock::kDaysPerWeek - days % EventClock::kDaysPerWeek);
  // Day 10 gives 100 + 1 = 101. A clock set before Origin stays at 100 instead of counting
  // downwards.
  const int weekId = days < 1 ? kFirstWeekId : kFirstWeekId + days / EventClock::kDaysPerWeek;

  if (DB::GetInt(kUpgradedKey) == 0) {
    // Set whatever the check below answers, so the move to the week rule is considered at one
    // start only.
    DB::SetInt(kUpgradedKey, 1);
    if (UpgradeBattlePass(App::Skin())) {
      // The old rule's half month ends within this week: the season runs on through the next one.
      if (days % (2 * EventClock::kDaysPerWeek) <= EventClock::kDaysPerWeek - 1) {
        DB::SetInt(kLongerIdKey, weekId + 1);
      }
      DB::DeleteKey(kOldFixKey);
      // Tells AdoptStoredRecord, later in this same start, that the stored id still follows the
      // old numbering.
      m_fixOldDataID = true;
    }
  }
  const int longerId = DB::GetInt(kLongerIdKey);
  // Holds only in the first of the long season's two weeks. On day 17 the week is 102 and the
  // stored id 103, so the season is 103 and ends on day 28. A week later the plain rule gives 103
  // and day 28 as well, so id and end do not jump.
  if (longerId > 0 && longerId == weekId + 1) {
    config.id = weekId + 1;
    endTime = endTime.AddDays(EventClock::kDaysPerWeek);
  } else {
    config.id = weekId;
  }
  Config = std::move(config);
  const bool haveTables = !ExpConfigs.expConfigs.empty();
  ExpConfigs = ExpTables(ExpConfigs, haveTables);
}

// Compares the last version number with a limit that differs by skin: 50005 passes for Skin3 and
// Starloft but not for Skin1. A skin not listed gives false.
bool BattlePassManager::UpgradeBattlePass(const AppSkin& skin) {
  const int previous = App::LastVersionNum;
  if (skin == AppSkin::Starloft() || skin == AppSkin::Skin2()) {
    return previous <= 50007;
  }
  if (skin == AppSkin::Skin1()) {
    return previous <= 50004;
  }
  if (skin == AppSkin::Skin3()) {
    return previous <= 50005;
  }
  if (skin == AppSkin::Skin4() || skin == AppSkin::Skin5()) {
    return previous <= 10009;
  }
  if (skin == AppSkin::Skin6()) {
    return previous <= 10007;
  }
  return false;
}

DateTime BattlePassManager::GetOldRuleEndDate() const {
  const std::optional<BattlePassData> stored = ReadRecord(BattlePassData::kStoreKey);
  if (!stored || stored->id == 0) {
    return DateTime::Min();
  }
  // Id 5 is 2 halves on: it starts on 1 May and ends on 16 May. Id 6 is 3 halves on: its month
  // also starts on 1 May, but being odd it ends on 1 June.
  const int halves = stored->id - kOldRuleFirstId;
  const DateTime start = OldRuleOrigin().AddMonths(halves / 2);
  return halves % 2 == 1 ? start.AddMonths(1) : start.AddDays(15);
}

void BattlePassManager::InitUserData() {
  const int currentId = GetCurrentID();
  // A fresh record of this season stands unless the stored one proves to belong to it.
  m_currentData = BattlePassData();
  m_currentData.id = currentId;

  // A season that ended in an earlier start may still wait for its rewards.
  OldData = ReadRecord(kEndedDataKey);
  // Must be set before AdoptStoredRecord, because KeepEndedRecord refuses a second season by this
  // flag.
  needGetReward = OldData.has_value();

  const std::string text = DB::GetString(BattlePassData::kStoreKey);
  if (!text.empty()) {
    AdoptStoredRecord(TryFromJsonText<BattlePassData>(text));
  }
  // While rewards wait, the stored config is still the ended season's. Writing the new one over it
  // would lose the rewards that TryGetLosedReward has to look up.
  if (!needGetReward) {
    RefreshLocalConfig();
  }
  // By now an ended record is under its own key, so the store's main key can take the new
  // season's.
  m_currentData.Save();
}

void BattlePassManager::AdoptStoredRecord(std::optional<BattlePassData> stored) {
  if (!stored) {
    ZuvazOzezadezAnalytics::Track_bp_progress("Normal", 0);
    return;
  }
  if (m_fixOldDataID) {
    const int longerId = DB::GetInt(kLongerIdKey);
    // The old record gets the running season's id, so the player's progress carries over instead
    // of being treated as an ended season.
    stored->id = longerId != 0 ? longerId : GetCurrentID();
  }
  if (stored->id == GetCurrentID()) {
    m_currentData = *stored;
  } else if (!KeepEndedRecord(*stored)) {
    GameDebug::Log(kLogTag, "a second ended season is dropped while the first waits for its rewards");
  }
}

bool BattlePassManager::KeepEndedRecord(const BattlePassData& stored) {
  if (needGetReward) {
    return false;
  }
  OldData = stored;
  needGetReward = true;
  // Stored at once, so that the wait survives a restart before the next home entry.
  DB::SetString(kEndedDataKey, ToJsonText(stored));
  LogSeasonEnd(stored, GetCurrentID());
  return true;
}

void BattlePassManager::TryGetLosedReward() {
  // While the pass is inactive the rewards go on waiting, so DetectActive has to have run before
  // this call.
  if (!needGetReward || !m_isActive) {
    return;
  }
  needGetReward = false;
  if (const std::optional<BattlePassConfig> ended = GetLocalConfig(); ended && OldData) {
    GrantLostRewards(*ended);
  } else {
    GameDebug::LogError(kLogTag, "the ended season's rewards are not stored; nothing is handed out");
  }
  // The credit and the end of the wait share this frame: a restart hands nothing out twice.
  DB::DeleteKey(kEndedDataKey);
  OldData.reset();
  // Only now may the running season's config replace the ended one's, which GetLocalConfig read
  // above.
  RefreshLocalConfig();
  // The end window appears only when there is something to show.
  if (GameRewardManager::Instance && GameRewardManager::Instance->HasReward()) {
    MapPopManager::PopBattlePassEnd();
  }
}

// Needs OldData to be set. It stops at the level reached, so a player at level 12 without the
// ticket who took the free rewards up to 10 gets those of 11 and 12. Nothing is marked as taken
// here; the caller's removal of the record ends the matter.
void BattlePassManager::GrantLostRewards(const BattlePassConfig& ended) {
  const BattlePassData& old = *OldData;
  for (int lv = 1; lv <= BattlePassData::kLevels && lv <= old.level; ++lv) {
    if (old.paid && !old.IsCollectedReward(lv, false)) {
      if (const CommonReward* reward = ended.InvokeReward(lv, false)) {
        reward->Accept("BattlePass_VIP");
      }
    }
    if (!old.IsCollectedReward(lv, true)) {
      if (const CommonReward* reward = ended.InvokeReward(lv, true)) {
        reward->Accept("BattlePass");
      }
    }
  }
}

std::optional<BattlePassConfig> BattlePassManager::GetLocalConfig() const {
  const std::string text = DB::GetString(kLocalConfigKey);
  if (text.empty()) {
    return std::nullopt;
  }
  return TryFromJsonText<BattlePassConfig>(text);
}

void BattlePassManager::RefreshLocalConfig() const {
  // Without a season the stored config stays as it was.
  if (Config) {
    DB::SetString(kLocalConfigKey, ToJsonText(*Config));
  }
}

}  // namespace lh
