#include "events/build_progress/build_progress_manager.h"

#include "home/build_state_manager.h"

namespace lh {

void BuildProgressManager::SendBuildReward() {
  if (BuildStateManager::Instance) {
    BuildStateManager::Instance->SetUnlockFurnitureState(UnlockFurnitureState::UnlockFtue);
  }
}

}  // namespace lh
