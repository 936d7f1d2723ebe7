#pragma once

#include <vector>

#include "platform/core/json_record.h"
#include "shell/data/game_item.h"

namespace lh {

/// One offer of more steps, with what comes along with them.
struct AddStepConfig {
  struct AddStepExtras {
    GameItem item{};
    int count = 0;

    LH_JSON_FIELDS(item, count);
  };

  int price = 0;
  int step = 0;
  std::vector<AddStepExtras> extras;

  LH_JSON_FIELDS(price, step, extras);
};

}  // namespace lh
