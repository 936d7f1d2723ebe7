#pragma once

#include <string>
#include <vector>

#include "platform/core/enum_names.h"
#include "platform/core/json_record.h"
#include "shell/data/game_item.h"
#include "stage/game_uitil.h"

namespace lh {

/// What a reward gives. `Money` is gems, and `Step` extra moves.
LH_ENUM(ResType, Money, Item, Package, RemoveAds, MaxHeart, Coin, Dev, Step, BackGround);

/// One thing given to the player, by any feature.
struct CommonReward {
  ResType type = ResType::Money;
  GameItem gameItem{};
  int count = 0;
  int timeLimit = 0;  ///< Minutes, for an unlimited item.
  int backGroundId = 0;
  int packageId = 0;

  // TODO(events): grant it to the player.
  void Accept(const std::string& /*source*/) const {}
  // TODO(events): the icon and the amount as the reward window shows them; until then an item's own picture, and
  // its minutes or its count.
  std::string GetIconStr(bool /*slim*/) const {
    return GameUitil::IsInfiniteItem(gameItem) ? GameUitil::GetInfiniteItemImgStr(gameItem)
                                               : GameUitil::GetPurchasedItemImg(gameItem);
  }
  std::string GetCountStr() const {
    return timeLimit > 0 ? std::to_string(timeLimit) + "m" : "x" + std::to_string(count);
  }

  LH_JSON_FIELDS(type, gameItem, count, timeLimit, backGroundId, packageId);
};

/// The rewards that a `Package` reward stands for.
struct CommonPackage {
  int id = 0;  ///< 0 is not valid.
  std::vector<CommonReward> commonRewards;

  LH_JSON_FIELDS(id, commonRewards);
};

/// An entry of a prize table: its relative chance, and what it gives when drawn.
struct RandomCommonReward {
  int weight = 0;
  std::vector<CommonReward> rewards;

  LH_JSON_FIELDS(weight, rewards);
};

}  // namespace lh
