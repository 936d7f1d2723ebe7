#pragma once

#include "framework/app/app_loader.h"

namespace lh {

/// The loader of the first scene: it starts the game's own application class, and broadcasts changes of focus.
class LumenhallLoader final : public AppLoader {
  std::unique_ptr<App> CreateApp() override;
  void OnWake() override;
  void OnApplicationFocus(bool focused);
};

}  // namespace lh
