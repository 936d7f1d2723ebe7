#include <fmt/format.h>

#include <optional>

#include "bake/events/event_settings.h"
#include "platform/core/json_record.h"

namespace lh::bake {
namespace {

// What the checks read of the game's records.

struct Reward {
  int type = 0;
  int count = 0;

  LH_JSON_FIELDS(type, count);
};

struct Entry {
  int weight = 0;
  std::vector<Reward> rewards;

  LH_JSON_FIELDS(weight, rewards);
};

struct DailyTables {
  std::vector<Entry> m_dailyRewardConfigs;
  std::vector<Entry> m_dailyRewardConfigPurchaseUserB;

  LH_JSON_FIELDS(m_dailyRewardConfigs, m_dailyRewardConfigPurchaseUserB);
};

struct ChestTable {
  std::vector<Entry> m_supriseChestRewards;

  LH_JSON_FIELDS(m_supriseChestRewards);
};

struct ReturnGift {
  int m_days = 0;
  std::vector<Reward> m_rewards;

  LH_JSON_FIELDS(m_days, m_rewards);
};

/// A settings asset without a record leaves its defaults, which no player meets in the game's own asset.
struct Settings {
  std::optional<DailyTables> dailyRewardSetting;
  std::optional<ChestTable> supriseChestSetting;
  std::optional<ReturnGift> returnRewardSetting;

  LH_JSON_FIELDS(dailyRewardSetting, supriseChestSetting, returnRewardSetting);
};

const Unit* FindSettings(const std::vector<Unit>& units) {
  for (const Unit& unit : units) {
    const Output& output = unit.output;
    if (output.entries.size() == 1 && !output.definitions.empty() && output.definitions.front().name == "AppData") {
      return &unit;
    }
  }
  return nullptr;
}

bool IsPaying(const std::vector<Reward>& rewards) {
  return !rewards.empty() && std::ranges::all_of(rewards, [](const Reward& reward) { return reward.count > 0; });
}

/// A box or a chest draws the first reward of an entry, so every entry must hold one, and some entry must weigh.
void CheckTable(const std::vector<Entry>& table, std::string_view name, const Location& where, Errors& errors) {
  if (table.empty()) {
    errors.emplace_back(where, fmt::format("the prize table {} is empty", name));
    return;
  }
  int total = 0;
  for (size_t index = 0; index < table.size(); ++index) {
    const Entry& entry = table[index];
    if (entry.weight < 0 || !IsPaying(entry.rewards)) {
      errors.emplace_back(where, fmt::format("entry {} of {} gives nothing or weighs below 0", index, name));
    }
    total += entry.weight;
  }
  if (total <= 0) {
    errors.emplace_back(where, fmt::format("no entry of {} has a weight", name));
  }
}

void CheckReturnGift(const ReturnGift& gift, const Location& where, Errors& errors) {
  if (gift.m_days < 2) {
    errors.emplace_back(where, fmt::format("the return gift wants {} days away, which every player has", gift.m_days));
  }
  if (!IsPaying(gift.m_rewards)) {
    errors.emplace_back(where, "the return gift gives nothing");
  }
}

}  // namespace

void CheckDailyAndReturnSettings(const std::vector<Unit>& units, Errors& errors) {
  const Unit* unit = FindSettings(units);
  if (!unit) {
    return;
  }
  const Location& where = unit->output.definitions.front().where;
  Settings settings;
  try {
    settings = FromJsonText<Settings>(unit->output.entries.front().bytes);
  } catch (const JsonError& error) {
    errors.emplace_back(where, error.what());
    return;
  }
  if (const auto& daily = settings.dailyRewardSetting) {
    CheckTable(daily->m_dailyRewardConfigs, "m_dailyRewardConfigs", where, errors);
    CheckTable(daily->m_dailyRewardConfigPurchaseUserB, "m_dailyRewardConfigPurchaseUserB", where, errors);
  }
  if (const auto& chest = settings.supriseChestSetting) {
    CheckTable(chest->m_supriseChestRewards, "m_supriseChestRewards", where, errors);
  }
  if (const auto& gift = settings.returnRewardSetting) {
    CheckReturnGift(*gift, where, errors);
  }
}

}  // namespace lh::bake
