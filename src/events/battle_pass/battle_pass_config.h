#pragma once

#include <vector>

#include "events/rewards/common_reward.h"
#include "platform/core/json_record.h"
#include "shell/settings/settings_field.h"

namespace lh {

/// The two reward tracks of a battle pass: the reward of level N of a track is at index N - 1.
struct BattlePassConfig {
  /// Both tracks hold a reward for every level of the pass.
  bool IsAvailable() const;
  /// The reward of a level from 1 on, or null outside the track.
  const CommonReward* InvokeReward(int level, bool free) const;

  int id = 0;
  std::vector<CommonReward> freeRewards;
  std::vector<CommonReward> paidRewards;

  LH_JSON_FIELDS(id, freeRewards, paidRewards);
};

/// Read from the settings' member "battlePassDefaultConfig".
inline constexpr SettingsField<BattlePassConfig> battlePassDefaultConfig{"battlePassDefaultConfig"};

}  // namespace lh
