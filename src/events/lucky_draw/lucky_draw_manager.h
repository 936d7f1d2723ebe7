#pragma once

#include <vector>

#include "events/rewards/common_reward.h"
#include "platform/core/ref.h"

namespace lh {

/// The prize wheel of the home: eight slots, spun for an ad or for gems. A few early spins stop on fixed slots.
class LuckyDrawManager : public Tracked {
 public:
  static inline Ref<LuckyDrawManager> instance;
  static constexpr int kSlots = 8;

  LuckyDrawManager() {
    if (!instance) {
      instance = this;
    }
  }

  // TODO(events): the gate, and the player's progress.
  void DetectActive() {}
  bool IsActive() const { return false; }
  bool HaveAdsDrawChance(bool /*track*/) const { return false; }

  // TODO(events): one draw, credited at once; the slot that the wheel stops on.
  int OnDraw();

  /// The spin under way was paid with gems.
  bool moneyDraw = false;
};

}  // namespace lh
