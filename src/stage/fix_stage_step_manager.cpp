/*
 * Holds fixed step counts per stage and a stored difficulty level that takes a share of a stage's
 * steps away. LoadConfig has to run first: it fills the step tables from bundled text assets and
 * the speed rules from a remote flag or, failing that, from an asset, while the lookups load
 * nothing themselves. CheckPassSpeed turns days of play into a level and writes it to DB;
 * GetReduceStep reads that level back and turns it into a number of steps. The rules and the
 * stored level are all that links the two.
 */
#include "stage/fix_stage_step_manager.h"

#include "framework/app/app.h"
#include "resources/bundles/game_bundle_manager.h"
#include "shell/analytics/debug_switch.h"
#include "shell/analytics/fire_base_dimension.h"
#include "shell/data/db.h"
#include "shell/data/local_user.h"
#include "shell/flags/cloud_flag.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "stage/config/parse_config.h"

namespace lh {
namespace {

constexpr std::string_view kTag = "FixStepManager";
constexpr std::string_view kHardLevelKey = "CurrentHardLevel";
constexpr std::string_view kJoinLoggedKey = "HasLogedPassSpeedEvent";
/// Both the remote flag and the asset.
constexpr std::string_view kPassSpeedRules = "PassSpeedCheckConfig";

// A missing asset gives an empty optional, so callers treat it like a parse that yields no value.
template <class T>
std::optional<T> ReadTable(std::string_view name) {
  const auto asset = GameBundleManager::GetTextAsset(name);
  return asset ? ParseConfig<T>(kTag, name, asset->Text()) : std::nullopt;
}

int DaysOfPlay() {
  return App::developMode && DebugSwitch::Instance ? DebugSwitch::Instance->debugLT : App::LT;
}

// Counts the thresholds from the first one not below the days of play to the end, which relies on
// ascending order. With 3, 7 and 14, day 2 gives level 3, day 7 gives 2 because an equal threshold
// still counts, and day 15 gives 0.
int HardLevelFor(const std::vector<int>& thresholds, int days) {
  const auto first = std::ranges::find_if(thresholds, [days](int threshold) { return threshold >= days; });
  return static_cast<int>(thresholds.end() - first);
}

}  // namespace

FixStageStepManager::FixStageStepManager() {
  if (!Instance) {
    Instance = this;
  }
}

void FixStageStepManager::LoadConfig() {
  if (m_hasLoad) {
    return;
  }
  // Set before the loading itself, so a failed load is not repeated until ResetConfig clears the
  // flag.
  m_hasLoad = true;
  LoadStepTables();
  LoadPassSpeedRules();
}

void FixStageStepManager::LoadStepTables() {
  // try_emplace keeps an entry that is already there, so without clearing, a reload would leave
  // the old tables in place.
  m_stageStepDictionary.clear();
  m_hardStageStepDictionary.clear();
  for (const int dimension : LumenhallSettingData::Current().stepConfigDimension) {
    const std::string name = "StageStepConfig_" + ToText(dimension);
    if (const auto table = ReadTable<StageStepData>(name)) {
      m_stageStepDictionary.try_emplace(dimension, *table);
    } else {
      GameDebug::LogError(kTag, "Can not find <" + name + ">!");
    }
    // The hard table is optional and its absence is no error: GetFixStageStep then uses the normal
    // table of the same dimension.
    if (const auto table = ReadTable<StageStepData>("HardStageStepConfig_" + ToText(dimension))) {
      m_hardStageStepDictionary.try_emplace(dimension, *table);
    }
  }
}

void FixStageStepManager::LoadPassSpeedRules() {
  const std::string remote = CloudFlag::Instance().GetStringFlag(kPassSpeedRules);
  auto rules = ParseConfig<PassSpeedCheckConfig>(kTag, kPassSpeedRules, remote);
  if (!rules) {
    rules = ReadTable<PassSpeedCheckConfig>(kPassSpeedRules);
  }
  // If neither source gives rules, those of an earlier load stay in force.
  if (rules) {
    speedCheckConfig = std::move(rules);
  }
}

int FixStageStepManager::GetFixStageStep(int stageNum, int dimension) const {
  const bool useHardTable = LumenhallSettingData::Current().StageToRoomConfig.IsHighDifficulty(stageNum) &&
                            m_hardStageStepDictionary.contains(dimension);
  const TablesByDimension& tables = useHardTable ? m_hardStageStepDictionary : m_stageStepDictionary;
  const auto table = tables.find(dimension);
  if (table == tables.end()) {
    return 0;
  }
  const std::vector<StageStep>& steps = table->second.StageSteps;
  // If a stage is listed twice, the first entry wins.
  const auto entry = std::ranges::find(steps, stageNum, &StageStep::stage);
  return entry == steps.end() ? 0 : entry->step;
}

bool FixStageStepManager::HasPassSpeedRules() const {
  if (!speedCheckConfig) {
    GameDebug::LogError(kTag, "Error pass speed config!");
  }
  return speedCheckConfig.has_value();
}

void FixStageStepManager::CheckPassSpeed() {
  if (!HasPassSpeedRules()) {
    return;
  }
  for (const PassSpeedCheck& checkpoint : speedCheckConfig->PassSpeedConfigs) {
    if (checkpoint.checkLevel != LocalUser::Current().AvailabeStage) {
      continue;
    }
    LogJoinEvent();
    const int level = HardLevelFor(checkpoint.ltPhase, DaysOfPlay());
    SetCurrentHardLevel(level);
    GameDebug::Log(kTag, "设置难度等级成功，当前难度等级：" + ToText(level));
    // Level 0 does not end the search, so a later entry for the same stage can still set a
    // positive level. If all matching entries give 0, then 0 has replaced the level stored before.
    if (level > 0) {
      return;
    }
  }
}

void FixStageStepManager::LogJoinEvent() {
  if (DB::GetInt(kJoinLoggedKey) == 0) {
    DB::SetInt(kJoinLoggedKey, 1);
    FireBaseDimension::LogEvent("StartPassSpeedCheck");
  }
}

bool FixStageStepManager::IsCheckPassSpeedActive() const {
  const int byEdition = App::Skin() == AppSkin::Skin3() ? 1 : 0;
  return CloudFlag::Instance().GetIntFlag("OpenPassSpeedReduceStep", byEdition) == 1;
}

int FixStageStepManager::GetReduceStep(int step) {
  if (!HasPassSpeedRules()) {
    return 0;
  }
  const std::vector<float>& shares = speedCheckConfig->hardfloat;
  const int highestLevel = static_cast<int>(shares.size());
  if (CurrentHardLevel() > highestLevel) {
    // A level that the table lacks falls to one below its highest.
    SetCurrentHardLevel(highestLevel - 1);
  }
  const int level = CurrentHardLevel();
  if (level < 1) {
    GameDebug::Log(kTag, "未减少步数，当前难度等级：" + ToText(level));
    return 0;
  }
  // Levels count from 1 and the vector from 0. The checks above keep the level between 1 and the
  // size of the table.
  const float share = shares[level - 1];
  // Rounded down: a share of 0.25 of 30 steps is 7.5, so 7 are taken.
  const int taken = static_cast<int>(std::floor(share * static_cast<float>(step)));
  GameDebug::Log(kTag, Format("减少步数成功，当前难度等级：{0}。当前难度系数：{1}。原始步数：{2}。减少步数：{3}", level,
                              share, step, taken));
  return taken;
}

void FixStageStepManager::ResetLevel() {
  GameDebug::Log(kTag, "同关失败5次，难度等级归0！");
  SetCurrentHardLevel(0);
}

int FixStageStepManager::CurrentHardLevel() const {
  return DB::GetInt(kHardLevelKey);
}

void FixStageStepManager::SetCurrentHardLevel(int level) {
  DB::SetInt(kHardLevelKey, level);
}

}  // namespace lh
