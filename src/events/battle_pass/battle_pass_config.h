#pragma once

#include <vector>

#include "events/rewards/common_reward.h"
#include "platform/core/json_record.h"

namespace lh {

/// The two reward tracks of a battle pass.
struct BattlePassConfig {
  int id = 0;
  std::vector<CommonReward> freeRewards;
  std::vector<CommonReward> paidRewards;

  LH_JSON_FIELDS(id, freeRewards, paidRewards);
};

}  // namespace lh
