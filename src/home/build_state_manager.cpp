#include "home/build_state_manager.h"

#include <stdexcept>

namespace lh {

// TODO(home): the steps. Until they are built, nothing follows arriving in a room or building a piece.

BuildStateManager::BuildStateManager() {
  if (Instance) {
    throw std::logic_error("重复的单例:BuildStateManager");
  }
  Instance = this;
}

void BuildStateManager::SetEnterRoomState(EnterRoomState /*state*/) {}

void BuildStateManager::SetUnlockFurnitureState(UnlockFurnitureState state) {
  CurrnetBuildState = state;
}

void BuildStateManager::SetFinishRoomState(FinishRoomState /*state*/) {}

}  // namespace lh
