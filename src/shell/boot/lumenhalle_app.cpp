#include "shell/boot/lumenhalle_app.h"

#include "framework/game_debug.h"

namespace lh {

void LumenhalleApp::OnInit() {
  GameDebug::CloseLog = !DevelopMode();
  Name = Skin().Pruduct_Name;
  packageName = Skin().Package_Name;
  // TODO(shell): start the services, the language and the bundle manager, and change to the boot state.
}

}  // namespace lh
