#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "bake/data_record.h"
#include "bake/events/event_settings.h"

namespace lh::bake {
namespace {

// What the checks read of the game's records.

struct Reward {
  int type = 0;
  int gameItem = 0;
  int count = 0;

  LH_JSON_FIELDS(type, gameItem, count);
};

struct Chest {
  int needPassLevel = 0;
  std::vector<Reward> rewardList;

  LH_JSON_FIELDS(needPassLevel, rewardList);
};

struct Treasure {
  Chest m_levelTreasureLevelConfigs;

  LH_JSON_FIELDS(m_levelTreasureLevelConfigs);
};

struct Place {
  int level = 0;
  std::vector<Reward> rewards;

  LH_JSON_FIELDS(level, rewards);
};

struct Sail {
  std::vector<Place> m_configs;

  LH_JSON_FIELDS(m_configs);
};

/// A settings asset without a record leaves its defaults, which no player meets in the game's own asset.
struct Settings {
  std::optional<Treasure> levelTreasureSetting;
  std::optional<Sail> settingSailSetting;

  LH_JSON_FIELDS(levelTreasureSetting, settingSailSetting);
};

/// The treasure's window shows the chest's rewards in three slots.
constexpr std::size_t kChestSlots = 3;
/// The boat sails from place 0 to place 3.
constexpr int kLastPlace = 3;
/// The boats come in three sizes, carrying one to three boosters: one for each reward, whatever its count.
constexpr std::size_t kMostBoatBoosters = 3;
/// The reward type of an inventory item.
constexpr int kItemReward = 1;
/// The pre-level rainbow, bomb and double flyer, which the boat drops on the board.
constexpr std::array kBoatItems = {0, 1, 2};

void CheckTreasure(const Treasure& treasure, const Location& where, Errors& errors) {
  const Chest& chest = treasure.m_levelTreasureLevelConfigs;
  if (chest.needPassLevel < 1) {
    errors.emplace_back(
        where, fmt::format("the treasure opens after {} levels, where it needs 1 or more", chest.needPassLevel));
  }
  if (chest.rewardList.empty() || chest.rewardList.size() > kChestSlots) {
    errors.emplace_back(where, fmt::format("the treasure holds {} rewards, where its window shows 1 to {}",
                                           chest.rewardList.size(), kChestSlots));
  }
  for (std::size_t i = 0; i < chest.rewardList.size(); ++i) {
    if (chest.rewardList[i].count <= 0) {
      errors.emplace_back(where, fmt::format("the treasure's reward {} gives {}", i + 1, chest.rewardList[i].count));
    }
  }
}

std::optional<std::string> PlaceFault(const Place& place) {
  if (place.level < 0 || place.level > kLastPlace) {
    return fmt::format("is at place {}, where the boat sails from 0 to {}", place.level, kLastPlace);
  }
  if (place.rewards.empty() || place.rewards.size() > kMostBoatBoosters) {
    return fmt::format("brings {} boosters, where a boat carries 1 to {}", place.rewards.size(), kMostBoatBoosters);
  }
  for (const Reward& reward : place.rewards) {
    if (reward.type != kItemReward || std::ranges::find(kBoatItems, reward.gameItem) == kBoatItems.end() ||
        reward.count <= 0) {
      return fmt::format("brings a reward of type {}, item {}, count {}, which is no pre-level booster", reward.type,
                         reward.gameItem, reward.count);
    }
  }
  return std::nullopt;
}

void CheckSail(const Sail& sail, const Location& where, Errors& errors) {
  for (std::size_t i = 0; i < sail.m_configs.size(); ++i) {
    if (const std::optional<std::string> fault = PlaceFault(sail.m_configs[i])) {
      errors.emplace_back(where, fmt::format("the sail's entry {} {}", i + 1, *fault));
    }
  }
}

}  // namespace

void CheckTreasureAndSailSettings(const std::vector<Unit>& units, Errors& errors) {
  const auto settings = ReadData<Settings>(units, "AppData", errors);
  if (!settings) {
    return;
  }
  if (const auto& treasure = settings->record.levelTreasureSetting) {
    CheckTreasure(*treasure, settings->At({"levelTreasureSetting"}), errors);
  }
  if (const auto& sail = settings->record.settingSailSetting) {
    CheckSail(*sail, settings->At({"settingSailSetting"}), errors);
  }
}

}  // namespace lh::bake
