#include "framework/game_components.h"

#include "framework/audio/audio_controller.h"
#include "framework/util/frame_update.h"
#include "platform/engine.h"
#include "platform/scene/component_types.h"

namespace lh {

void RegisterGameComponents() {
  Engine::RegisterComponents();
  ComponentTypes::Register<AudioController, FrameUpdate>();
}

}  // namespace lh
