#pragma once

#include <functional>
#include <memory>
#include <string>

#include "cloud/cloud_reward.h"
#include "platform/core/ref.h"

namespace lh {

/// The door to the objects that the cloud keeps.
class CloudStore : public Tracked {
 public:
  static inline Ref<CloudStore> Instance;

  CloudStore() { Instance = this; }

  /// Deletes this device's copies of the values that the cloud keeps.
  // TODO(cloud): declared for the social login's log-out, which calls it.
  static void ClearLocalProgress() {}

  /// Called with how it ended, and the code's record where one was found.
  using RewardCodeResult = std::function<void(RewardState, std::shared_ptr<CloudReward>)>;

  /// Redeems a reward code for the player logged in.
  // TODO(cloud): look the code up in the game information, and record its use. Until then nobody is logged in.
  void OpenRewardCode(const std::string& /*code*/, const RewardCodeResult& result) {
    if (result) {
      result(RewardState::UnLogin, nullptr);
    }
  }
};

}  // namespace lh
