#pragma once

#include <vector>

#include "events/rewards/common_reward.h"
#include "platform/core/json_record.h"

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

  // TODO(events): the room's milestones; a room without a record gets three from its count of pieces.
  BuildProgressData GetData(int roomId) const;

  std::vector<BuildProgressData> Datas;

  LH_JSON_FIELDS(Datas);
};

}  // namespace lh
