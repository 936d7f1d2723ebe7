#pragma once

#include <optional>
#include <vector>

#include "events/notice/ui_notice_data.h"
#include "events/rewards/common_reward.h"

namespace lh {

/// A mail: a message that may carry rewards to collect. A mail without the member has no rewards, which is not the
/// same as an empty list.
struct UIMailData : UINoticeData {
  std::optional<std::vector<CommonReward>> rewards;

  LH_JSON_FIELDS_AFTER(UINoticeData, rewards);
};

}  // namespace lh
