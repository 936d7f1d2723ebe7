/*
 * Decides whether a player counts as strong, and works out the reduced step count of a level. The
 * verdict and the count of passed stages are stored in DB, so they survive a restart. Both step
 * methods look up the level's grade in a bundled table and pass it to CutSteps with their own list
 * of cuts. Neither checks isOpenUser itself.
 */
#include "stage/dynamic_stage.h"

#include <limits>
#include <span>

#include "framework/app/app.h"
#include "home_ui/ftue/ftue_manager.h"
#include "resources/bundles/game_bundle_manager.h"
#include "shell/analytics/fire_base_dimension.h"
#include "shell/analytics/ga.h"
#include "shell/data/db.h"
#include "shell/data/global_vars.h"
#include "shell/flags/cloud_flag.h"
#include "shell/flags/module_switch.h"
#include "stage/config/parse_config.h"

namespace lh {
namespace {

constexpr std::string_view kGradeTable = "StageLevelConfig";
constexpr std::string_view kProvedStrongEvent = "DynamicStageUser";
constexpr int kFirstDay = 1;
constexpr int kFewestSteps = 20;

struct StepCut {
  float fromGrade;
  int steps;
};

constexpr float kAnyGrade = std::numeric_limits<float>::lowest();
// Rows run from the highest grade down, because the first match wins. The last row catches every
// lower grade; the league list has no such row, so grades below 2 lose nothing there.
constexpr StepCut kVanguardCuts[] = {{4, 1}, {3, 2}, {2, 3}, {kAnyGrade, 5}};
constexpr StepCut kLeagueCuts[] = {{4, 2}, {3, 3}, {2, 5}};

int CutSteps(int totalStep, std::optional<float> grade, std::span<const StepCut> cuts) {
  for (const StepCut& cut : cuts) {
    // A level without a grade matches no row, not even the catch-all, and keeps its steps. For a
    // vanguard player, grade 3.5 turns 30 steps into 28, and grade 1 turns 22 into 20, since 17 is
    // under the floor.
    if (grade && *grade >= cut.fromGrade) {
      return std::max(kFewestSteps, totalStep - cut.steps);
    }
  }
  return totalStep;
}

bool CurrentStageHasTutorial() {
  return FtueManager::Instance &&
         FtueManager::Instance->HasStageFtue(GlobalVars::CurStageNum, GlobalVars::CurStageDimension, false);
}

}  // namespace

DynamicStage& DynamicStage::Instance() {
  static DynamicStage instance = [] {
    DynamicStage made;
    made.Init();
    return made;
  }();
  return instance;
}

void DynamicStage::Init() {
  const bool isOn = ModuleSwitch::Instance().Get("DynamicStage").IsActive();
  isOpenUser = isOn && DB::GetInt(Key_IsOpenUser) == 1;
  // A player who already has the verdict is not watched again, so AddPlayedStage then does
  // nothing.
  needCheckUser = isOn && !isOpenUser && App::LT == kFirstDay;
  if (needCheckUser) {
    playedStage = DB::GetInt(Key_PlayedStage);
  }
}

void DynamicStage::AddPlayedStage() {
  if (!needCheckUser) {
    return;
  }
  ++playedStage;
  DB::SetInt(Key_PlayedStage, playedStage);
  // Clearing needCheckUser makes the verdict and its two events happen once.
  if (playedStage >= openStage) {
    isOpenUser = true;
    needCheckUser = false;
    DB::SetInt(Key_IsOpenUser, 1);
    FireBaseDimension::LogEvent(kProvedStrongEvent);
    GA::LogEvent(kProvedStrongEvent);
  }
}

const DynamicStage::StageLevelData& DynamicStage::GetStageLevelData() {
  static const StageLevelData kNoGrades;
  if (!stageLevelData) {
    if (const auto asset = GameBundleManager::GetTextAsset(kGradeTable)) {
      // A malformed table is kept as an empty one and not parsed again. A missing asset stores
      // nothing, so the next call looks for it again.
      stageLevelData = ParseConfig<StageLevelData>("DynamicStage", kGradeTable, asset->Text()).value_or(kNoGrades);
    }
  }
  return stageLevelData ? *stageLevelData : kNoGrades;
}

std::optional<float> DynamicStage::GradeOf(int stageNum) {
  const std::vector<StageLevel>& grades = GetStageLevelData().StageLevels;
  const auto entry = std::ranges::find(grades, stageNum, &StageLevel::Stage);
  return entry == grades.end() ? std::nullopt : std::optional(entry->Level);
}

int DynamicStage::GetVanguardUserStep(int stageNum, int totalStep) {
  // The flag defaults to 0, so without a remote value the steps stay whole.
  if (App::LT == kFirstDay || CurrentStageHasTutorial() || CloudFlag::Instance().GetIntFlag("DynamicStageAB", 0) == 0) {
    return totalStep;
  }
  return CutSteps(totalStep, GradeOf(stageNum), kVanguardCuts);
}

int DynamicStage::GetLeagueStep(int stageNum, int totalStep) {
  return CutSteps(totalStep, GradeOf(stageNum), kLeagueCuts);
}

}  // namespace lh
