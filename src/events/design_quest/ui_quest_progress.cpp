#include "events/design_quest/ui_quest_progress.h"

#include "events/design_quest/design_quest_manager.h"

namespace lh {

void UIQuestProgress::SetTaskIndex(int index) {
  m_taskIndex = index;
  if (index >= 0 || !DesignQuestManager::instance) {
    return;
  }
  for (int place = 0; place < DesignQuestManager::kPlaces; ++place) {
    m_taskLastProgress[place] = DesignQuestManager::instance->GetTaskProgress(place);
  }
}

}  // namespace lh
