#pragma once

#include "platform/core/ref.h"

namespace lh {

/// The chest that now and then lies on a board.
class SupriseChestManager : public Tracked {
 public:
  static inline Ref<SupriseChestManager> instance;

  SupriseChestManager() { instance = this; }

  // TODO(events): the gate.
  void DetectActive() {}
  bool IsActive() const { return false; }

  // TODO(events): begin a new day.
  void ClearData() {}
  /// Draws the chest's prize and credits it, twice for the bigger chest, and counts the day's chest. The chest window
  /// calls it when the player opens the chest.
  void GetSupriseChest(bool extra);

  // TODO(events): the levels whose chest was lost.
  /// The chest of the level being played was collected.
  bool collectSuccess = false;
  int ChestFailCount = 0;
};

}  // namespace lh
