#include <fmt/format.h>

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

struct Milestone {
  int passLevel = 0;
  std::vector<Reward> Rewards;

  LH_JSON_FIELDS(passLevel, Rewards);
};

struct League {
  std::vector<Milestone> personalRewards;

  LH_JSON_FIELDS(personalRewards);
};

/// A settings asset without the record leaves the defaults, which no player meets in the game's own asset.
struct Settings {
  std::optional<League> championLeagueConfig;

  LH_JSON_FIELDS(championLeagueConfig);
};

/// The round's claimed flags have room for three milestones.
constexpr std::size_t kMostMilestones = 3;
/// A milestone's box in the league window shows this many rewards.
constexpr std::size_t kBoxSlots = 3;
/// The reward types that a box pays: gems and counted items.
constexpr int kGems = 0;
constexpr int kItem = 1;

std::optional<std::string> RewardFault(const Reward& reward) {
  if (reward.type != kGems && reward.type != kItem) {
    return fmt::format("gives a reward of type {}, where a box gives gems or items", reward.type);
  }
  if (reward.count <= 0) {
    return fmt::format("gives {} of a reward", reward.count);
  }
  return std::nullopt;
}

void CheckMilestone(const Milestone& milestone, std::size_t place, int previous, const Location& where,
                    Errors& errors) {
  if (milestone.passLevel < 1 || milestone.passLevel <= previous) {
    errors.emplace_back(where, fmt::format("the league's milestone {} comes at {} wins, after {}: it must come later",
                                           place + 1, milestone.passLevel, previous));
  }
  if (milestone.Rewards.empty() || milestone.Rewards.size() > kBoxSlots) {
    errors.emplace_back(where, fmt::format("the league's milestone {} gives {} rewards, where its box shows 1 to {}",
                                           place + 1, milestone.Rewards.size(), kBoxSlots));
  }
  for (const Reward& reward : milestone.Rewards) {
    if (const std::optional<std::string> fault = RewardFault(reward)) {
      errors.emplace_back(where, fmt::format("the league's milestone {} {}", place + 1, *fault));
    }
  }
}

void CheckLeague(const League& league, const Location& where, Errors& errors) {
  const std::vector<Milestone>& milestones = league.personalRewards;
  if (milestones.empty() || milestones.size() > kMostMilestones) {
    errors.emplace_back(where,
                        fmt::format("the league has {} milestones, not 1 to {}", milestones.size(), kMostMilestones));
  }
  int previous = 0;
  for (std::size_t place = 0; place < milestones.size(); ++place) {
    CheckMilestone(milestones[place], place, previous, where, errors);
    previous = milestones[place].passLevel;
  }
}

}  // namespace

void CheckChampionLeagueSettings(const std::vector<Unit>& units, Errors& errors) {
  const auto settings = ReadData<Settings>(units, "AppData", errors);
  if (!settings) {
    return;
  }
  if (const auto& league = settings->record.championLeagueConfig) {
    CheckLeague(*league, settings->At({"championLeagueConfig", "personalRewards"}), errors);
  }
}

}  // namespace lh::bake
