/*
 * Runs the day's quest: a fixed number of places, each with one task drawn from its own list in
 * the settings, a count and a mark for a paid reward. DetectActive sets whether the quest runs,
 * and InitData, which reads that flag, then loads the stored places or draws new ones once the
 * day's countdown is gone. The setters write memory and the database together, so both stay in
 * step. A growing count drives the progress widget, and a full one brings up the quest window.
 */
#include "events/design_quest/design_quest_manager.h"

#include <algorithm>
#include <string>

#include "board/game_random.h"
#include "events/common/event_gate.h"
#include "events/design_quest/design_quest_config.h"
#include "events/design_quest/ui_quest_progress.h"
#include "framework/game_debug.h"
#include "framework/message_center.h"
#include "framework/message_name.h"
#include "home/map_pop_manager.h"
#include "platform/core/json_record.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "shell/data/db.h"
#include "shell/data/global_vars.h"
#include "shell/data/local_user.h"
#include "shell/flags/cloud_flag.h"
#include "shell/flags/module_switch.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "shell/time/count_down_manager.h"

namespace lh {
namespace {

constexpr std::string_view kTag = "DesignQuestManager";
constexpr std::string_view kCloudKey = "QuestCloudConfig";
constexpr std::string_view kRewardSource = "DesignQuest";
/// Redraws of a place whose draw another place holds, before the last draw stands.
constexpr int kRedraws = 100;

const DesignQuestConfig& Config() {
  return LumenhallSettingData::Current().Record(designQuestConfig);
}

std::string KeyOf(std::string_view key, int index) {
  return std::string(key) + std::to_string(index);
}

std::string CountdownKey() {
  return std::string(DesignQuestManager::QUEST_COUNTDOWN);
}

/// Every place has its candidates; without them no task can be drawn.
bool ConfigHasPlaces() {
  const DesignQuestConfig& config = Config();
  if (config.taskDatas.size() < DesignQuestManager::kPlaces) {
    return false;
  }
  return std::none_of(config.taskDatas.begin(), config.taskDatas.begin() + DesignQuestManager::kPlaces,
                      [](const DesignQuestConfig::TaskData& place) { return place.levelTask.empty(); });
}

// Null stands for any number outside the list, including the -1 of a place without a task. The
// pointer leads into the settings' own list, so it is borrowed and not to be kept.
const DesignQuestConfig::Task* CandidateOf(int index, int taskNum) {
  const DesignQuestConfig& config = Config();
  if (index < 0 || index >= static_cast<int>(config.taskDatas.size())) {
    return nullptr;
  }
  const std::vector<DesignQuestConfig::Task>& candidates = config.taskDatas[index].levelTask;
  if (taskNum < 0 || taskNum >= static_cast<int>(candidates.size())) {
    return nullptr;
  }
  return &candidates[taskNum];
}

/// Some furniture of the released rooms is still to be built.
bool CanBuildFurniture() {
  return !LocalUser::Current().FinishAllArea();
}

}  // namespace

DesignQuestManager::DesignQuestManager() {
  instance = this;
  InitCloudConfig();
  // The progress widget remembers its fills while no home window lives, so it hears of new tasks through the manager.
  MessageCenter::Instance().AddListener(
      MessageName::ON_QUEST_TASK_CHANGE,
      MessageCenter::Message(this, [](const MessageCenter::Values& values) { UIQuestProgress::OnTaskChange(values); }));
}

void DesignQuestManager::InitCloudConfig() {
  // The fallback range starts at the settings' open level, and its end of 0 means no upper limit,
  // as DetectActive only looks at ends from 1 up.
  m_cloudConfig = {.startStage = Config().openLevel, .endStage = 0};
  const std::string text = CloudFlag::Instance().GetStringFlag(kCloudKey);
  if (IsBlank(text)) {
    return;
  }
  if (const std::optional<QuestCloudConfig> remote = TryFromJsonText<QuestCloudConfig>(text)) {
    // A remote range that reads replaces the fallback as a whole; the two are not merged.
    m_cloudConfig = *remote;
    return;
  }
  // A remote value that falls back is no fault of the game's.
  Log::Warning(std::string(kTag) + ": the remote quest range does not read, the settings' open level stands: " + text);
}

// ---- The gate and the day

void DesignQuestManager::DetectActive() {
  // Off until every check has passed, so each early return below leaves the quest off.
  m_isActive = false;
  const LocalUser& user = LocalUser::Current();
  // The stored start lies one below the level asked for: a startStage of 20 asks the gate about
  // level 21.
  if (!EventGate::IsOpen(ModuleSwitch::Instance().Get("DesignQuest"), m_cloudConfig.startStage + 1) ||
      user.IsCompleteAllStage()) {
    return;
  }
  // The end is inclusive: with an endStage of 30, a player at 30 still has the quest and one at 31
  // does not.
  if (m_cloudConfig.endStage >= 1 && user.AvailabeStage > m_cloudConfig.endStage) {
    return;
  }
  // Checked last, so the error is logged only for a player who would otherwise have the quest.
  if (!ConfigHasPlaces()) {
    GameDebug::LogError(kTag, "the quest needs three places with a task each; it stays off");
    return;
  }
  m_isActive = true;
}

void DesignQuestManager::InitData() {
  if (m_isInit) {
    return;
  }
  CountDownManager& countDowns = *CountDownManager::Instance;
  // m_isInit stays false on this path, so a quest that turns on later in the same run still gets
  // loaded. The countdown goes along with the tasks, which makes that later start a fresh day.
  if (!m_isActive) {
    ClearData();
    if (countDowns.HasCountDown(CountdownKey(), CountDownType::Local)) {
      countDowns.RemoveCountDown(CountdownKey(), CountDownType::Local);
    }
    return;
  }
  m_isInit = true;
  // The countdown marks the day the stored tasks belong to. Without one they are out of date or
  // were never drawn, so a new one runs for the rest of today and the places are emptied, which
  // makes LoadPlace draw for all of them.
  if (!countDowns.HasCountDown(CountdownKey(), CountDownType::Local)) {
    countDowns.StartCountDown(CountdownKey(), CountDownManager::TodayTimeRemainingSecond(), CountDownType::Local);
    ClearData();
  }
  for (int index = 0; index < kPlaces; ++index) {
    LoadPlace(index);
  }
  // What a process finds done is taken as shown: the widget fills only for what is won from now on.
  UIQuestProgress::SetTaskIndex(-1);
}

void DesignQuestManager::LoadPlace(int index) {
  DesignQuestTask& place = m_tasks[index];
  place = {};
  place.taskNum = DB::GetInt(KeyOf(TASK_INDEX, index), -1);
  // A stored number is only a position in the settings' list. If the list has shrunk from 12 tasks
  // to 8, a stored 10 points nowhere and is drawn again.
  if (place.taskNum != -1 && !CandidateOf(index, place.taskNum)) {
    // The settings' lists may have changed since the task was stored: the game mends it, and is at no fault.
    Log::Warning(std::string(kTag) + ": the stored task " + std::to_string(place.taskNum) + " of place " +
                 std::to_string(index) + " is not among its candidates; it is drawn anew");
    place.taskNum = -1;
  }
  if (place.taskNum == -1) {
    // CreateTask also stores a count of 0 and an unpaid reward, so there is nothing left to read.
    CreateTask(index, 0);
    return;
  }
  place.collectedCount = DB::GetInt(KeyOf(COLLECT_COUNT, index));
  place.gotReward = DB::GetInt(KeyOf(HAD_REWARD, index)) == 1;
}

void DesignQuestManager::ClearData() {
  for (int index = 0; index < kPlaces; ++index) {
    DB::DeleteKey(KeyOf(TASK_INDEX, index));
    DB::DeleteKey(KeyOf(COLLECT_COUNT, index));
    DB::DeleteKey(KeyOf(HAD_REWARD, index));
    m_tasks[index] = {};
  }
}

// ---- Drawing

bool DesignQuestManager::IsTaken(int index, int candidate) const {
  // Compares bare numbers across all places, although each has its own list: number 4 held by one
  // place keeps the others off their number 4 too.
  const bool held = std::any_of(m_tasks.begin(), m_tasks.end(),
                                [candidate](const DesignQuestTask& place) { return place.taskNum == candidate; });
  if (held) {
    return true;
  }
  const DesignQuestConfig::Task* task = CandidateOf(index, candidate);
  // A building task could not be finished once there is no furniture left to build, so it counts
  // as taken.
  return task && task->type == DesignQuestConfig::TaskType::FinishBuilding && !CanBuildFurniture();
}

void DesignQuestManager::CreateTask(int index, int seed) {
  const DesignQuestConfig& config = Config();
  if (index < 0 || index >= static_cast<int>(config.taskDatas.size()) || config.taskDatas[index].levelTask.empty()) {
    GameDebug::LogError(kTag, "place " + std::to_string(index) + " has no task to draw");
    return;
  }
  const int candidates = static_cast<int>(config.taskDatas[index].levelTask.size());
  // Without a seed, all places drawn on one day start from the same number. Lists of equal length
  // would then begin with the same draw, and IsTaken is what moves the later places on.
  GameRandom random(seed != 0 ? seed : GlobalVars::TimeNow().DayOfYear());
  int drawn = random.Range(0, candidates);
  for (int redraw = 0; redraw < kRedraws && IsTaken(index, drawn); ++redraw) {
    drawn = random.Range(0, candidates);
  }
  // The task has to be set before the count, because SetCurrentCollectCount looks up the target of
  // the task in place. A count of 0 is below any target, so this reset does not announce a
  // finished task.
  SetCurrentTaskIndex(index, drawn);
  SetCurrentCollectCount(index, 0);
  SetHadReward(index, false);
  // A draw with a seed of its own sends no message, so the widget's listener hears only of the
  // draws made for the day.
  if (seed == 0) {
    MessageCenter::Instance().SendMessage(MessageName::ON_QUEST_TASK_CHANGE, {index});
  }
}

void DesignQuestManager::RefreshTasks(int seed) {
  // A seed of 0 steps on from the last one, so repeated calls go through new seeds: after 5 comes
  // 6.
  devSeed = seed != 0 ? seed : devSeed + 1;
  // All places are freed before the first draw. The old tasks would otherwise still count as held
  // and narrow the choice.
  for (DesignQuestTask& place : m_tasks) {
    place.taskNum = -1;
  }
  for (int index = 0; index < kPlaces; ++index) {
    CreateTask(index, devSeed);
  }
}

const DesignQuestConfig::Task* DesignQuestManager::DrawnTask(int index) const {
  return index >= 0 && index < kPlaces ? CandidateOf(index, m_tasks[index].taskNum) : nullptr;
}

// Draws a task on the spot for a place that has none, which is why this is not const. An index out
// of range, or a draw that failed, yields a shared empty task, so the reference is valid in any
// case.
const DesignQuestConfig::Task& DesignQuestManager::GetTaskData(int index) {
  static const DesignQuestConfig::Task kNoTask;
  if (index >= 0 && index < kPlaces && m_tasks[index].taskNum < 0) {
    CreateTask(index, 0);
  }
  const DesignQuestConfig::Task* task = DrawnTask(index);
  return task ? *task : kNoTask;
}

// ---- The stored place

void DesignQuestManager::SetCurrentTaskIndex(int index, int value) {
  m_tasks.at(index).taskNum = value;
  DB::SetInt(KeyOf(TASK_INDEX, index), value);
}

void DesignQuestManager::SetHadReward(int index, bool had) {
  m_tasks.at(index).gotReward = had;
  DB::SetInt(KeyOf(HAD_REWARD, index), had ? 1 : 0);
}

int DesignQuestManager::TargetOf(int index) const {
  const DesignQuestConfig::Task* task = DrawnTask(index);
  // At least 1, which keeps the division in GetTaskProgress defined and stops a task with a target
  // of 0 from being finished before it has begun.
  return task ? std::max(1, task->targetCount) : 1;
}

void DesignQuestManager::SetCurrentCollectCount(int index, int count) {
  DesignQuestTask& place = m_tasks.at(index);
  const int target = TargetOf(index);
  // A full place takes no more counts, so its finish is announced once. A count of 0 still passes,
  // since a new draw resets the place with it.
  if (count >= 1 && place.collectedCount >= target) {
    return;
  }
  const int before = place.collectedCount;
  // Held at the target: 12 collected of 10 is stored as 10, and progress does not exceed 1.
  place.collectedCount = std::min(count, target);
  DB::SetInt(KeyOf(COLLECT_COUNT, index), place.collectedCount);
  if (place.collectedCount >= target) {
    MapPopManager::PopQuestFinish();
  } else if (place.collectedCount > before) {
    PointProgressWidget(index);
  }
}

/// The widget shows the place that has come furthest towards its target.
void DesignQuestManager::PointProgressWidget(int index) {
  const int shown = UIQuestProgress::GetTaskIndex();
  // Takes over when nothing valid is shown or this place is strictly ahead: 1 of 2 replaces 3 of
  // 10, as 0.5 beats 0.3. On a tie the place already shown stays.
  if (shown < 0 || shown >= kPlaces || GetTaskProgress(index) > GetTaskProgress(shown)) {
    UIQuestProgress::SetTaskIndex(index);
  }
}

// ---- Progress and rewards

float DesignQuestManager::GetTaskProgress(int index) const {
  if (!DrawnTask(index)) {
    return 0;
  }
  return static_cast<float>(m_tasks[index].collectedCount) / static_cast<float>(TargetOf(index));
}

std::vector<int> DesignQuestManager::CheckTaskFinishIndex() const {
  std::vector<int> finished;
  for (int index = 0; index < kPlaces; ++index) {
    const DesignQuestTask& place = m_tasks[index];
    // Due means drawn, full and not yet paid. A paid place drops out, and that is what keeps
    // AcceptTaskReward from paying twice.
    if (DrawnTask(index) && place.collectedCount >= TargetOf(index) && !place.gotReward) {
      finished.push_back(index);
    }
  }
  return finished;
}

bool DesignQuestManager::AcceptTaskReward(int index) {
  const std::vector<int> finished = CheckTaskFinishIndex();
  if (std::find(finished.begin(), finished.end(), index) == finished.end()) {
    GameDebug::LogError(kTag, "the reward of place " + std::to_string(index) + " is not due; nothing is paid");
    return false;
  }
  // The index needs no further check, as a due place has a drawn task and so an entry in the
  // settings. The mark follows straight after the payment.
  Config().taskDatas[index].taskRewards.Accept(kRewardSource);
  SetHadReward(index, true);
  return true;
}

// Finished here means that the reward was taken; a full place still waiting for its reward answers
// false.
bool DesignQuestManager::IsTaskFinished(int index) const {
  return index >= 0 && index < kPlaces && m_tasks[index].gotReward;
}

int DesignQuestManager::GetTaskRewardCount(int index) const {
  const DesignQuestConfig& config = Config();
  return index >= 0 && index < static_cast<int>(config.taskDatas.size()) ? config.taskDatas[index].taskRewards.count
                                                                         : 0;
}

}  // namespace lh
