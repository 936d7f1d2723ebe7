#pragma once

#include "platform/core/ref.h"
#include "stage/block_color.h"
#include "stage/game_elements.h"

namespace lh {

/// The three tasks of the day.
class DesignQuestManager : public Tracked {
 public:
  static inline Ref<DesignQuestManager> instance;

  DesignQuestManager() { instance = this; }

  // TODO(events): the gate.
  void DetectActive() {}
  bool IsActive() const { return false; }

  // TODO(events): load today's tasks.
  void InitData() {}
  // TODO(events): the counts of the level being played, and handing them to the tasks.
  void ResetTaskTempTarget() {}
  void TriggerFinishStage() {}
  void CollectTaskTarget() {}

  // TODO(events): count towards today's tasks.
  void TriggerCollectElement(GameElements /*element*/, TBlockColor /*color*/) {}
  void TriggerMixBomb(GameElements /*first*/, GameElements /*second*/) {}
  void TriggerFinishBuilding() {}
};

}  // namespace lh
