#pragma once

#include "framework/app/app.h"

namespace lh {

/// The game's application object: it boots the game, and ticks its managers every frame.
// TODO(shell): the frame hook, and the network, login, pause, quit and window hooks.
class LumenhalleApp final : public App {
  void OnInit() override;
};

}  // namespace lh
