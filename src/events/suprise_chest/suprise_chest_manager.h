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
  // TODO(events): draw the chest's prize and credit it, twice for the bigger chest; the chest window opens it.
  void GetSupriseChest(bool /*extra*/) {}

  // TODO(events): the levels whose chest was lost.
  /// The chest of the level being played was collected.
  bool collectSuccess = false;
  int ChestFailCount = 0;
};

}  // namespace lh
