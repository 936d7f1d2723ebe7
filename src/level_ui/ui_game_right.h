#pragma once

#include "framework/ui/ui_window.h"
#include "platform/core/ref.h"
#include "stage/position.h"

namespace lh {

/// The right panel of a level: the boosters to use on the board, and where a collected chest flies to.
class UIGameRight final : public UIWindow {
 public:
  static inline Ref<UIGameRight> Instance;

  // TODO(level_ui): fly the chest from the cell to the panel.
  void CollectSupriseChestEffect(int /*x*/, int /*y*/) {}
  // TODO(level_ui): the panel and its layout; locking the boosters, and arming one.
  void OnPlayingState() {}
  void OnNotPlayingState() {}
  /// False disarms the booster in use.
  void OnUseItem(bool /*use*/) {}
  // TODO(level_ui): apply the armed booster to the tapped cell, and take it from the inventory once it was used.
  void SelectTarget(Position /*cell*/) {}
  // TODO(level_ui): the double flying-bomb booster arrives at the panel, and clears the controller's wish for it.
  void PlayDoubleFlyAgile() {}
};

}  // namespace lh
