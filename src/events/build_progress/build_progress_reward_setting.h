#pragma once

#include <vector>

#include "events/rewards/common_reward.h"
#include "platform/core/json_record.h"
#include "shell/settings/settings_field.h"

namespace lh {

/// The rewards for building a share of a room: up to three milestones a room, by rising counts of pieces built.
struct BuildProgressRewardSetting {
  struct BuildProgressTarget {
    int needBuildCount = 0;
    std::vector<CommonReward> reward;

    LH_JSON_FIELDS(needBuildCount, reward);
  };

  struct BuildProgressData {
    int roomId = 0;
    std::vector<BuildProgressTarget> targets;

    LH_JSON_FIELDS(roomId, targets);
  };

  /// The room's first record; a room without one gets three milestones from its count of pieces, not stored.
  BuildProgressData GetData(int roomId) const;
  /// The three milestones of a room of `pieces` pieces without a record: a quarter, three fifths and all of them.
  static BuildProgressData DefaultData(int roomId, int pieces);
  /// The settings' record, or an empty one before they are read.
  static const BuildProgressRewardSetting& Instance();

  std::vector<BuildProgressData> Datas;

  LH_JSON_FIELDS(Datas);
};

/// Read from the settings' member "buildProgressRewardSetting".
inline constexpr SettingsField<BuildProgressRewardSetting> buildProgressRewardSetting{"buildProgressRewardSetting"};

}  // namespace lh
