#include "framework/game_components.h"

#include "platform/engine.h"
#include "platform/scene/component_types.h"

namespace lh {

void RegisterGameComponents() {
  Engine::RegisterComponents();
}

}  // namespace lh
