#pragma once

#include <vector>

#include "events/rewards/common_reward.h"
#include "platform/core/enum_names.h"
#include "platform/core/json_record.h"
#include "shell/settings/settings_field.h"
#include "stage/block_color.h"
#include "stage/game_elements.h"

namespace lh {

/// The tasks of the design quest, and what they earn.
struct DesignQuestConfig {
  LH_NESTED_ENUM(TaskType, FinishStage, FinishBuilding, CollectElement, MixBomb);

  struct Task {
    TaskType type = TaskType::FinishStage;
    int targetCount = 0;
    GameElements elements = GameElements::None;
    TBlockColor color = TBlockColor::None;
    GameElements mixBomb1 = GameElements::None;
    GameElements mixBomb2 = GameElements::None;

    LH_JSON_FIELDS(type, targetCount, elements, color, mixBomb1, mixBomb2);
  };

  struct TaskData {
    CommonReward taskRewards;
    std::vector<Task> levelTask;

    LH_JSON_FIELDS(taskRewards, levelTask);
  };

  /// Either line piece: a quest task that names one takes both.
  static bool IsLine(GameElements element) {
    return element == GameElements::LineHorizontal || element == GameElements::LineVertical;
  }

  int openLevel = 0;
  std::vector<TaskData> taskDatas;

  LH_JSON_FIELDS(openLevel, taskDatas);
};

/// Read from the settings' member "designQuestConfig".
inline constexpr SettingsField<DesignQuestConfig> designQuestConfig{"designQuestConfig"};

}  // namespace lh
