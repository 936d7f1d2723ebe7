#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

/// The room's progress bar, over the home while the player builds.
// TODO(events): the bar, its milestones and its glow. Until then it is never shown.
class UIBuildProgressReward final : public UIWindow {
 public:
  void ShowProgress() {}
  /// Hides unless held, glowing or growing.
  void TryHide() {}
  // TODO(events): the bar grows to the pieces built; the paid milestone flies off and its rewards show.
  void RefreshProgress();
  void PlayRewardEffect();

  /// Stays up while the player looks around the room.
  bool needHanging = false;
};

}  // namespace lh
