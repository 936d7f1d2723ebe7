#pragma once

#include "framework/app/app.h"

namespace lh {

struct LumenhallSettingData;

/// The game's application object: it boots the game, and ticks its managers every frame.
// TODO(shell): the frame hook, and the network, login, pause, quit and window hooks.
class LumenhalleApp final : public App {
 public:
  /// From `LumenhallSettingData::Load`; empty until the game data bundle has loaded.
  static inline std::shared_ptr<LumenhallSettingData> SettingData;

 private:
  void OnInit() override;
};

}  // namespace lh
