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

  // TODO(events): count the element for the tasks that collect it.
  void TriggerCollectElement(GameElements /*element*/, TBlockColor /*color*/) {}
};

}  // namespace lh
