#pragma once

#include <string>
#include <vector>

#include "platform/core/json_record.h"

namespace lh {

enum class UIWindowAnimationType { Show, Hide, Idle, Click, Customer };

/// Which animations a window and its children play when it is shown, hidden and idle. A blank name means none.
struct UIWindowSchema {
  struct SubSchema {
    std::string objectId;  ///< The `id` of a player inside the window.
    std::string agile;
    LH_JSON_FIELDS(objectId, agile);
  };

  std::string objectId;  ///< The `id` of the window's own player.
  std::string window;
  std::string Show;
  std::string Hide;
  std::string Idle;
  std::vector<SubSchema> ShowSubs;
  std::vector<SubSchema> HideSubs;
  std::vector<SubSchema> IdleSubs;
  LH_JSON_FIELDS(objectId, window, Show, Hide, Idle, ShowSubs, HideSubs, IdleSubs);
};

}  // namespace lh
