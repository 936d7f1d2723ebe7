#include "shell/boot/lumenhall_loader.h"

#include "shell/boot/lumenhalle_app.h"

namespace lh {

std::unique_ptr<App> LumenhallLoader::CreateApp() {
  return std::make_unique<LumenhalleApp>();
}

}  // namespace lh
