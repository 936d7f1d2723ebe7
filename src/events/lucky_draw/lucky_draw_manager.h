#pragma once

#include "platform/core/ref.h"

namespace lh {

/// The prize wheel of the home.
class LuckyDrawManager : public Tracked {
 public:
  static inline Ref<LuckyDrawManager> instance;

  LuckyDrawManager() {
    if (!instance) {
      instance = this;
    }
  }

  // TODO(events): the gate, and the player's progress.
  void DetectActive() {}
  bool IsActive() const { return false; }
  bool HaveAdsDrawChance(bool /*track*/) const { return false; }
};

}  // namespace lh
