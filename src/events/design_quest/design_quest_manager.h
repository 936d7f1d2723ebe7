#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "events/design_quest/design_quest_config.h"
#include "platform/core/json_record.h"
#include "platform/core/ref.h"
#include "stage/block_color.h"
#include "stage/game_elements.h"

namespace lh {

/// The three tasks of the day, easy, normal and hard: win levels, build furniture, collect pieces or fire a pair of
/// specials, each a number of times. Every player draws the same tasks on the same day; a finished task pays when the
/// quest window next shows. The tasks live under keys that begin "quest_", the day in the countdown "startDesignQuest".
class DesignQuestManager : public Tracked {
 public:
  static inline Ref<DesignQuestManager> instance;
  static constexpr int kPlaces = 3;
  static constexpr std::string_view QUEST_COUNTDOWN = "startDesignQuest";
  static constexpr std::string_view TASK_INDEX = "quest_task_index";
  static constexpr std::string_view COLLECT_COUNT = "quest_collect_count";
  static constexpr std::string_view HAD_REWARD = "quest_had_reward";

  /// The range of the player's level in which the quest runs; an `endStage` below 1 has no upper end.
  struct QuestCloudConfig {
    int startStage = 0;
    int endStage = 0;

    LH_JSON_FIELDS(startStage, endStage);
  };

  /// One place's task of the day and its progress.
  struct DesignQuestTask {
    /// Its entry in the place's candidates; -1 until drawn.
    int taskNum = -1;
    int collectedCount = 0;
    /// Gathered in the level being played; counted only when it is won.
    int tmp_collectedCount = 0;
    bool gotReward = false;
  };

  DesignQuestManager();

  /// On while the switch is on, the player has not won every level, and their level lies in the remote range.
  void DetectActive();
  bool IsActive() const { return m_isActive; }
  /// Reads the remote "QuestCloudConfig" range; one that is blank or does not read gives the settings' open level.
  void InitCloudConfig();
  const QuestCloudConfig& CloudConfig() const { return m_cloudConfig; }

  /// Loads today's tasks once a process, drawing new ones when the day has ended; clears them while inactive.
  void InitData();
  void ClearData();
  void CreateTask(int index, int devSeed);
  const DesignQuestConfig::Task& GetTaskData(int index);
  void SetCurrentTaskIndex(int index, int value);
  void SetHadReward(int index, bool had);
  void SetCurrentCollectCount(int index, int count);

  /// The counts of the level being played, and handing them to the tasks when it is won.
  void ResetTaskTempTarget();
  void TriggerFinishStage();
  void CollectTaskTarget();

  /// Counts towards today's tasks; pieces count only while the level is in play.
  void TriggerCollectElement(GameElements element, TBlockColor color);
  void TriggerMixBomb(GameElements first, GameElements second);
  void TriggerFinishBuilding();

  /// What the quest window and its progress window show, and the rewards.
  float GetTaskProgress(int index) const;
  /// The places whose task reached its target and has not paid, in order.
  std::vector<int> CheckTaskFinishIndex() const;
  /// Credits a finished task's reward and marks it paid in the same step; a task not finished, or paid already, is
  /// refused (false).
  bool AcceptTaskReward(int index);
  bool IsTaskFinished(int index) const;
  int GetTaskRewardCount(int index) const;
  std::string GetTaskTips(int index) const;
  static std::string GetElementName(GameElements element, TBlockColor color);
  std::string GetTaskIcon(int index) const;
  std::string GetTaskProgressText(int index) const;
  std::string GetTaskTimeCount() const;

  /// The developer panel's redraw: every place anew, from `seed` or the next developer seed.
  void RefreshTasks(int seed);

  const DesignQuestTask& Task(int index) const { return m_tasks.at(index); }

 private:
  /// The place's drawn task, or none when not drawn or not in the settings.
  const DesignQuestConfig::Task* DrawnTask(int index) const;
  int TargetOf(int index) const;
  void LoadPlace(int index);
  void AddProgress(DesignQuestConfig::TaskType type);
  bool IsTaken(int index, int candidate) const;
  void PointProgressWidget(int index);

  QuestCloudConfig m_cloudConfig;
  bool m_isActive = false;
  std::array<DesignQuestTask, kPlaces> m_tasks;
  bool m_isInit = false;
  int devSeed = 1;
};

}  // namespace lh
