#pragma once

#include "platform/core/ref.h"

namespace lh {

/// Rewards the player as a room fills with furniture.
class BuildProgressManager : public Tracked {
 public:
  static inline Ref<BuildProgressManager> instance;

  BuildProgressManager() { instance = this; }

  // TODO(events): the milestones of the room's progress bar, and their rewards.
  /// A milestone of the bar is reached and waits to be paid.
  bool HasBuildReward() const { return false; }
  /// Pays the milestone, then lets the build go on; with none to pay it goes on at once.
  void SendBuildReward();
  /// The bar grows to the pieces now built.
  void PlayProgressEffect() {}
};

}  // namespace lh
