#pragma once

#include <string>

#include "platform/core/enum_names.h"
#include "platform/core/json_record.h"

namespace lh {

/// The story's characters; `NPC1` is the player.
LH_ENUM(Role, None, NPC1, NPC2, NPC3, NPC4, NPC5, NPC6, NPC7);
/// The dialog's four head slots.
LH_ENUM(RolePos, Left1, Left2, Right1, Right2);
/// Where a background picture stands.
LH_ENUM(DialogBGPos, Center, Left, Right);

/// What a route choice decides, and its choices.
struct FsmChooseRouteStart {
  LH_NESTED_ENUM(RouteType, None, Dialog, Furniture, DialogAndFurniture);

  /// One choice: the text key of its label, and the piece that it makes the only one on offer.
  struct Route {
    std::string content;
    int32_t furniture = 0;

    LH_JSON_FIELDS(content, furniture);
  };
};

}  // namespace lh
