#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// Tells the player that the level is won. The ribbon and its length are the window's show animation; the class
/// brings the sound.
class UILevelPassEffect final : public UIWindow {
 public:
  static constexpr float kSoundFade = 0.5f;

 private:
  void OnPreShow() override;
  void OnPreHide() override;
};

}  // namespace lh
