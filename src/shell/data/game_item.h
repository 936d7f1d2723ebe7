#pragma once

#include "platform/core/enum_names.h"

namespace lh {

/// What the inventory can hold: boosters chosen before a level, boosters used in one, extra steps and timed gifts.
/// Saved data and the cloud hold the numbers, so the order never changes.
LH_ENUM(GameItem, ItemPreGame_Rainbow, ItemPreGame_Bomb, ItemPreGame_DoubleFly, ItemInGame_Hammer,
        ItemInGame_CrossHammer, ItemInGame_Switch, Item_AddStep_LineBomb, Item_AddStep_Bomb, Item_AddStep_FlyBomb,
        Item_AddStep_Rainbow, Item_InfiniteRainbow, Item_InfiniteHeart, Item_Add5Step, Item_InfiniteBomb,
        Item_InfiniteFly, Item_AddOneHeart, Item_TeamLive, None);

}  // namespace lh
