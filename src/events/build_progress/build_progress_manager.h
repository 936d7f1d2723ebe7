#pragma once

#include "platform/core/ref.h"

namespace lh {

/// Rewards the player as a room fills with furniture.
class BuildProgressManager : public Tracked {
 public:
  static inline Ref<BuildProgressManager> instance;

  BuildProgressManager() { instance = this; }

  // TODO(events): the rewards.
};

}  // namespace lh
