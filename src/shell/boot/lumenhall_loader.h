#pragma once

#include "framework/app/app_loader.h"

namespace lh {

/// The loader of the first scene: it starts the game's own application class.
// TODO(shell): broadcast "ON_GAME_PAUSE" and "ON_GAME_RESUME" when the focus changes.
class LumenhallLoader final : public AppLoader {
  std::unique_ptr<App> CreateApp() override;
};

}  // namespace lh
