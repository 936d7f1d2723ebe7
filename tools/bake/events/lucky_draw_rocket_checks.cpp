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
  int timeLimit = 0;
  int backGroundId = 0;
  int packageId = 0;

  LH_JSON_FIELDS(type, gameItem, count, timeLimit, backGroundId, packageId);
  bool operator==(const Reward&) const = default;
};

struct Slot {
  int weight = 0;
  std::vector<Reward> rewards;

  LH_JSON_FIELDS(weight, rewards);
};

struct Wheel {
  std::vector<Slot> m_normalConfigs;
  std::vector<Slot> m_adsConfigs;
  std::vector<Slot> m_bUserConfigs;

  LH_JSON_FIELDS(m_normalConfigs, m_adsConfigs, m_bUserConfigs);
};

struct Streak {
  int level = 0;
  std::vector<Reward> rewards;

  LH_JSON_FIELDS(level, rewards);
};

struct Rocket {
  std::vector<Streak> m_configs;

  LH_JSON_FIELDS(m_configs);
};

/// A settings asset without a record leaves its defaults, which no player meets in the game's own asset.
struct Settings {
  std::optional<Wheel> luckyDrawRewardConfig;
  std::optional<Rocket> rocketAssistedSetting;

  LH_JSON_FIELDS(luckyDrawRewardConfig, rocketAssistedSetting);
};

/// The wheel has eight faces, each the slot of its table.
constexpr std::size_t kWheelSlots = 8;
/// A streak runs from one win to five.
constexpr int kLongestStreak = 5;
/// The rocket comes in three sizes, carrying one to three items.
constexpr int kMostRocketItems = 3;
/// The reward type of an inventory item.
constexpr int kItemReward = 1;
/// The items that a level puts to work before the first move: the pre-level rainbow, bomb and double flyer, and the
/// extra moves' line bomb, bomb, flyer and rainbow. Any other item would become a blank cell.
constexpr std::array kBoardItems = {0, 1, 2, 6, 7, 8, 9};
/// The pre-level bomb comes with a line piece, and the double flyer doubles the flights without a piece of its own:
/// the rocket carries what lands on the board.
constexpr int kPreLevelBomb = 1;
constexpr int kDoubleFlyer = 2;

int PiecesOf(const Reward& reward) {
  constexpr int kBombAndItsLine = 2;
  switch (reward.gameItem) {
    case kPreLevelBomb:
      return kBombAndItsLine * reward.count;
    case kDoubleFlyer:
      return 0;
    default:
      return reward.count;
  }
}

bool IsPaying(const std::vector<Reward>& rewards) {
  return !rewards.empty() && std::ranges::all_of(rewards, [](const Reward& reward) { return reward.count > 0; });
}

/// A table must fill every face of the wheel, with something that can be drawn.
void CheckTable(const std::vector<Slot>& table, std::string_view name, const Location& where, Errors& errors) {
  if (table.size() != kWheelSlots) {
    errors.emplace_back(where, fmt::format("the wheel's {} holds {} slots, not {}", name, table.size(), kWheelSlots));
  }
  for (std::size_t slot = 0; slot < table.size(); ++slot) {
    if (table[slot].weight <= 0 || !IsPaying(table[slot].rewards)) {
      errors.emplace_back(where,
                          fmt::format("slot {} of the wheel's {} gives nothing or weighs nothing", slot + 1, name));
    }
  }
}

/// The faces are drawn from the normal table, and a spin for an ad lands on one of them: both must give what it shows.
void CheckAdPrizes(const Wheel& wheel, const Location& where, Errors& errors) {
  const std::size_t slots = std::min(wheel.m_normalConfigs.size(), wheel.m_adsConfigs.size());
  for (std::size_t slot = 0; slot < slots; ++slot) {
    if (wheel.m_adsConfigs[slot].rewards != wheel.m_normalConfigs[slot].rewards) {
      errors.emplace_back(where, fmt::format("slot {} of the wheel's m_adsConfigs gives another prize than its face "
                                             "in m_normalConfigs",
                                             slot + 1));
    }
  }
}

void CheckWheel(const Wheel& wheel, const DataRecord<Settings>& settings, Errors& errors) {
  const auto at = [&settings](std::string_view table) { return settings.At({"luckyDrawRewardConfig", table}); };
  CheckTable(wheel.m_normalConfigs, "m_normalConfigs", at("m_normalConfigs"), errors);
  CheckTable(wheel.m_adsConfigs, "m_adsConfigs", at("m_adsConfigs"), errors);
  CheckTable(wheel.m_bUserConfigs, "m_bUserConfigs", at("m_bUserConfigs"), errors);
  CheckAdPrizes(wheel, at("m_adsConfigs"), errors);
}

std::optional<std::string> RewardFault(const Reward& reward) {
  if (reward.type != kItemReward || std::ranges::find(kBoardItems, reward.gameItem) == kBoardItems.end()) {
    return fmt::format("gives a reward of type {}, item {}, which the board cannot hold", reward.type, reward.gameItem);
  }
  if (reward.count <= 0) {
    return fmt::format("gives {} of item {}", reward.count, reward.gameItem);
  }
  return std::nullopt;
}

std::optional<std::string> StreakFault(const Streak& streak) {
  int items = 0;
  for (const Reward& reward : streak.rewards) {
    if (const std::optional<std::string> fault = RewardFault(reward)) {
      return fault;
    }
    items += PiecesOf(reward);
  }
  if (streak.rewards.empty() || items > kMostRocketItems) {
    return fmt::format("carries {} items, where a rocket carries 1 to {}", items, kMostRocketItems);
  }
  return std::nullopt;
}

void CheckRocket(const Rocket& rocket, const Location& where, Errors& errors) {
  std::array<int, kLongestStreak + 1> entries{};
  for (const Streak& streak : rocket.m_configs) {
    if (streak.level < 1 || streak.level > kLongestStreak) {
      errors.emplace_back(where, fmt::format("the rocket has a streak of {}, where streaks run from 1 to {}",
                                             streak.level, kLongestStreak));
      continue;
    }
    ++entries[streak.level];
    if (const std::optional<std::string> fault = StreakFault(streak)) {
      errors.emplace_back(where, fmt::format("the rocket's streak {} {}", streak.level, *fault));
    }
  }
  for (int level = 1; level <= kLongestStreak; ++level) {
    if (entries[level] != 1) {
      errors.emplace_back(where, fmt::format("the rocket's streak {} has {} entries, not one", level, entries[level]));
    }
  }
}

}  // namespace

void CheckLuckyDrawAndRocketSettings(const std::vector<Unit>& units, Errors& errors) {
  const auto settings = ReadData<Settings>(units, "AppData", errors);
  if (!settings) {
    return;
  }
  if (const auto& wheel = settings->record.luckyDrawRewardConfig) {
    CheckWheel(*wheel, *settings, errors);
  }
  if (const auto& rocket = settings->record.rocketAssistedSetting) {
    CheckRocket(*rocket, settings->At({"rocketAssistedSetting"}), errors);
  }
}

}  // namespace lh::bake
