#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/enum_names.h"
#include "platform/core/json_record.h"
#include "shell/data/game_item.h"
#include "shell/settings/settings_field.h"

namespace lh {

/// What a reward gives. `Money` is gems, and `Step` extra moves. `RemoveAds`, `MaxHeart`, `Dev` and `Step` are never
/// credited here: the reward window tags unlimited lives as `MaxHeart`, and a level applies its own extra moves.
LH_ENUM(ResType, Money, Item, Package, RemoveAds, MaxHeart, Coin, Dev, Step, BackGround);

/// One thing given to the player, by any feature: event prizes, shop contents, mails and gifts are lists of these. The
/// fields that a kind does not use stay 0, and a member missing from a stored record reads as 0.
struct CommonReward {
  /// The sprite of a reward cell; `slim` for the compact cells.
  std::string GetIconStr(bool slim = false) const;
  /// "x5", or for an unlimited item its time: "1h30min".
  std::string GetCountStr() const;
  /// Credits the reward at once, tagged for the reports with the feature that gives it. It opens no window: the reward
  /// manager gathers what was credited until it is shown.
  void Accept(std::string_view sources) const;

  ResType type = ResType::Money;
  GameItem gameItem{};
  int count = 0;      ///< For a package, how many times it is given.
  int timeLimit = 0;  ///< Minutes, for an unlimited item.
  int backGroundId = 0;
  int packageId = 0;

  LH_JSON_FIELDS(type, gameItem, count, timeLimit, backGroundId, packageId);
};

/// The rewards that a `Package` reward stands for. The settings hold them in `PackageConfig`.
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

/// Read from the settings' member "PackageConfig".
inline constexpr SettingsField<std::vector<CommonPackage>> PackageConfig{"PackageConfig"};
/// Read from the settings' member "collectRaceRewardConfig".
inline constexpr SettingsField<std::vector<CommonPackage>> collectRaceRewardConfig{"collectRaceRewardConfig"};

}  // namespace lh
