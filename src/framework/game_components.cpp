#include "framework/game_components.h"

#include "framework/audio/audio_controller.h"
#include "framework/util/frame_update.h"
#include "platform/engine.h"
#include "platform/scene/component_types.h"
#include "resources/agile/ui_agile_object.h"
#include "shell/boot/lumenhall_loader.h"
#include "shell/windows/screen_fitting.h"

namespace lh {

void RegisterGameComponents() {
  Engine::RegisterComponents();
  ComponentTypes::Register<AudioController, FrameUpdate>();
  ComponentTypes::Register<UIAgileObject>();
  ComponentTypes::Register<LumenhallLoader>();
  ComponentTypes::Register<AdaptationCamera, AdaptationCanvas, AdaptationFringe, AdaptationScale, AdaptationSpriteBG>();
}

}  // namespace lh
