#pragma once

#include <optional>

#include "events/build_progress/build_progress_reward_setting.h"
#include "platform/core/ref.h"

namespace lh {

/// Rewards the player as a room fills with furniture: a milestone of the room's bar is due when the pieces built reach
/// its count exactly, and is paid in the furniture-unlock sequence of the home.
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

  /// The index of the milestone being paid, which the bar animates; -1 for none.
  int collectingBox = -1;
  std::optional<BuildProgressRewardSetting::BuildProgressTarget> m_target;
};

}  // namespace lh
