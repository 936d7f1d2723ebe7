#pragma once

#include "platform/core/ref.h"

namespace lh {

/// The sailing event, in which a streak of wins moves a ship.
class SettingSailManager : public Tracked {
 public:
  static inline Ref<SettingSailManager> instance;

  SettingSailManager() {
    if (!instance) {
      instance = this;
    }
  }

  // TODO(events): the gate, and the player's progress.
  void DetectActive() {}
  bool IsActive() const { return false; }

  /// Won in this run of levels, and lost with a level.
  int TmpProgress = 0;

  // TODO(events): begin a new day.
  void ResetStatistic() {}
  // TODO(events): a win moves the ship on, a loss sends it back.
  void OnGameEnd(bool /*win*/) {}
};

}  // namespace lh
