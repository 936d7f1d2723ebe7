#include <fmt/format.h>

#include <optional>

#include "bake/data_record.h"
#include "bake/events/event_settings.h"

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

/// The daily boxes and the chest each draw from a table of six.
constexpr std::size_t kTableEntries = 6;
/// The return gift's window shows two rewards.
constexpr std::size_t kReturnRewards = 2;

bool IsPaying(const std::vector<Reward>& rewards) {
  return !rewards.empty() && std::ranges::all_of(rewards, [](const Reward& reward) { return reward.count > 0; });
}

/// A box or a chest draws the first reward of an entry, so every entry must hold one, and some entry must weigh.
void CheckTable(const std::vector<Entry>& table, std::string_view name, const Location& where, Errors& errors) {
  if (table.size() != kTableEntries) {
    errors.emplace_back(where,
                        fmt::format("the prize table {} holds {} entries, not {}", name, table.size(), kTableEntries));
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
  } else if (gift.m_rewards.size() != kReturnRewards) {
    errors.emplace_back(where,
                        fmt::format("the return gift gives {} rewards, not {}", gift.m_rewards.size(), kReturnRewards));
  }
}

}  // namespace

void CheckDailyAndReturnSettings(const std::vector<Unit>& units, Errors& errors) {
  const auto settings = ReadData<Settings>(units, "AppData", errors);
  if (!settings) {
    return;
  }
  const auto checkTable = [&settings, &errors](const std::vector<Entry>& table, std::string_view record,
                                               std::string_view name) {
    CheckTable(table, name, settings->At({record, name}), errors);
  };
  if (const auto& daily = settings->record.dailyRewardSetting) {
    checkTable(daily->m_dailyRewardConfigs, "dailyRewardSetting", "m_dailyRewardConfigs");
    checkTable(daily->m_dailyRewardConfigPurchaseUserB, "dailyRewardSetting", "m_dailyRewardConfigPurchaseUserB");
  }
  if (const auto& chest = settings->record.supriseChestSetting) {
    checkTable(chest->m_supriseChestRewards, "supriseChestSetting", "m_supriseChestRewards");
  }
  if (const auto& gift = settings->record.returnRewardSetting) {
    CheckReturnGift(*gift, settings->At({"returnRewardSetting"}), errors);
  }
}

}  // namespace lh::bake
