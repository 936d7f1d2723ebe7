/*
 * Finds the level file for a stage number and turns it into StageData. LoadStage first bounds the
 * number, then lets the remote cohort table choose a dimension, and falls back to the default
 * dimension when the chosen one has no file for that stage. The cohort table is shared by all
 * loads and is filled by the first load, unless InitDimensions ran before. Apart from that, the
 * version of the stage data is read from the same bundle, stored in DB and passed on to analytics.
 */
#include "framework/app/app.h"
#include "framework/game_debug.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "resources/bundles/game_bundle_manager.h"
#include "shell/analytics/dimensions.h"
#include "shell/analytics/ga.h"
#include "shell/analytics/zuvaz_ozezadez_analytics.h"
#include "shell/data/db.h"
#include "shell/data/global_vars.h"
#include "shell/flags/cloud_flag.h"
#include "stage/config/parse_config.h"
#include "stage/file/level_file.h"
#include "stage/stage_data.h"

namespace lh {
namespace {

constexpr std::string_view kStageBundle = "datas/stage";
constexpr std::string_view kDataVersionKey = "GameDataVersion";
constexpr std::string_view kStageVersion = "StageVersion";
constexpr std::string_view kDimensionFlag = "StageDimension";

/// None until the remote flag has been read.
std::optional<Dimensions>& DimensionTable() {
  static std::optional<Dimensions> table;
  return table;
}

// With a MaxStageCount of 500, stage 620 becomes 500, but stays 620 in a develop package. Stage 0
// becomes 1 in both.
int HoldToReleasedStages(int stage) {
  if (stage < 1) {
    Log::Error("关卡数小于1");
    return 1;
  }
  return App::IsDevelopPackage() ? stage : std::min(stage, GlobalVars::CurrentStageToRoomConfig.MaxStageCount);
}

/// Every cohort is asked, since asking is how a player joins one. The last that has the player decides.
int ChooseDimension(const Dimensions& table) {
  int code = StageData::kDefaultDimension;
  for (const Dimensions::DimensionItem& cohort : table.dimensions) {
    bool joinedNow = false;
    if (!cohort.IsActive(joinedNow)) {
      continue;
    }
    // No break here: a later active cohort overwrites the code, so with active cohorts of
    // dimensions 2 and 5, in that order, the result is 5.
    code = cohort.dimension;
    // Logged only in the call in which the player joins, and not for a cohort whose activeToAll is
    // set.
    if (joinedNow && cohort.activeToAll == 0) {
      GA::LogEvent("Stage:Dimension:" + cohort.analyticsTag);
    }
  }
  // The developer's choice replaces the result only after the loop, so cohorts are joined and
  // logged as usual. A DebugDimension of 0 means no choice.
  return App::developMode && App::DebugDimension != 0 ? App::DebugDimension : code;
}

// Stage 12 in dimension 3 is the asset "Stage12_3". Null when the bundle gives none.
std::shared_ptr<TextAsset> FindLevelFile(int stage, int dimension) {
  return GameBundleManager::GetAsset<TextAsset>(kStageBundle, Format("Stage{0}_{1}", stage, dimension));
}

// A missing file and a LevelError both end as a logged null, so callers have to check the result.
// Other exceptions pass through.
std::shared_ptr<StageData> ReadStage(int stage, const TextAsset* file) {
  const std::string failure = "Not found StageData:" + ToText(stage);
  if (!file) {
    GameDebug::LogError(StageData::Tag, failure);
    return nullptr;
  }
  try {
    std::shared_ptr<StageData> data = ReadLevelFile(file->Text());
    data->StageNum = stage;
    return data;
  } catch (const LevelError& error) {
    GameDebug::LogError(StageData::Tag, Format("{0} ({1})", failure, error.what()));
    return nullptr;
  }
}

}  // namespace

StageData::StageData() : StageData(GlobalVars::CurStageNum) {}

void StageData::InitDimensions() {
  const std::string text = CloudFlag::Instance().GetStringFlag(kDimensionFlag);
  std::optional<Dimensions>& table = DimensionTable();
  // A text that does not parse keeps the table read before, or gives an empty one if there was
  // none. The table thus holds a value afterwards, which LoadStage relies on when it dereferences
  // it.
  table = ParseConfig<Dimensions>(Tag, kDimensionFlag, text).value_or(table.value_or(Dimensions()));
  GameDebug::Log(Tag, "InitDimensions：" + text);
}

std::shared_ptr<StageData> StageData::LoadStage(int stage, int /*editDimension*/) {
  if (!DimensionTable()) {
    InitDimensions();
  }
  stage = HoldToReleasedStages(stage);
  DimensionCode = ChooseDimension(*DimensionTable());
  GameDebug::Log(Tag, "DimensionCode：" + ToText(DimensionCode));

  std::shared_ptr<TextAsset> file = FindLevelFile(stage, DimensionCode);
  if (file) {
    // CurStageDimension names the dimension whose file is used, while DimensionCode keeps the one
    // chosen. If dimension 3 lacks this stage, DimensionCode stays 3 and CurStageDimension becomes
    // kDefaultDimension.
    GlobalVars::CurStageDimension = DimensionCode;
  } else if (DimensionCode == kDefaultDimension) {
    GameDebug::LogError(Tag, Format("the stage {0}file is null", stage));
    return nullptr;
  } else {
    file = FindLevelFile(stage, kDefaultDimension);
    GlobalVars::CurStageDimension = kDefaultDimension;
    GameDebug::Log(Tag, Format("not found Dimension{0}stage {1}file,use default stage", DimensionCode, stage));
  }
  return ReadStage(stage, file.get());
}

int32_t StageData::DataVersion() {
  return DB::GetInt(kDataVersionKey);
}

void StageData::SetDataVersion(int32_t version) {
  DB::SetInt(kDataVersionKey, version);
}

// A missing, blank or unparsable file is logged and leaves the stored version untouched. The text
// is trimmed first, so a line break at its end does no harm.
void StageData::LoadStageVersion() {
  const auto file = GameBundleManager::GetAsset<TextAsset>(kStageBundle, kStageVersion);
  if (!file || IsBlank(file->Text())) {
    GameDebug::LogError(kStageVersion, "Can not read StageVersion");
    return;
  }
  const std::optional<int32_t> version = TryParse<int32_t>(Trim(file->Text()));
  if (!version) {
    GameDebug::LogError(kStageVersion, "content: " + file->Text());
    return;
  }
  SetDataVersion(*version);
  ZuvazOzezadezAnalytics::SetUser_data_ver(DataVersion());
}

}  // namespace lh
