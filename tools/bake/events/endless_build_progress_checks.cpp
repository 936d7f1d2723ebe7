#include <fmt/format.h>

#include <optional>
#include <string>
#include <vector>

#include "bake/events/event_settings.h"
#include "platform/core/json_record.h"

namespace lh::bake {
namespace {

// What the checks read of the game's records.

struct Reward {
  int type = 0;

  LH_JSON_FIELDS(type);
};

struct Link {
  int type = 0;
  int purchaseCode = 0;
  std::string adsPoint;
  std::vector<Reward> rewards;

  LH_JSON_FIELDS(type, purchaseCode, adsPoint, rewards);
};

struct Chain {
  std::vector<Link> normalRewards;
  std::vector<Link> loopRewards;

  LH_JSON_FIELDS(normalRewards, loopRewards);
};

struct Endless {
  int openLevel = 0;
  int openWeek = 0;
  int duration = 0;
  int adsInterval = 0;
  Chain purchaseData;
  Chain adsData;

  LH_JSON_FIELDS(openLevel, openWeek, duration, adsInterval, purchaseData, adsData);
};

struct Milestone {
  int needBuildCount = 0;
  std::vector<Reward> reward;

  LH_JSON_FIELDS(needBuildCount, reward);
};

struct Room {
  int roomId = 0;
  std::vector<Milestone> targets;

  LH_JSON_FIELDS(roomId, targets);
};

struct Milestones {
  std::vector<Room> Datas;

  LH_JSON_FIELDS(Datas);
};

struct Settings {
  std::optional<Endless> endlessRewardsSettingData;
  std::optional<Milestones> buildProgressRewardSetting;

  LH_JSON_FIELDS(endlessRewardsSettingData, buildProgressRewardSetting);
};

/// How a link is claimed.
enum LinkType { kFree = 0, kAds = 1, kPurchase = 2 };
/// The window shows three links at once, and each list must fill them alone.
constexpr std::size_t kShownLinks = 3;
/// A link shows three rewards at most.
constexpr std::size_t kRewardSlots = 3;
/// The bar has three boxes.
constexpr std::size_t kBoxes = 3;
constexpr int kHoursOfAWeek = 7 * 24;

std::optional<Settings> ReadSettings(const std::vector<Unit>& units, Location& where) {
  for (const Unit& unit : units) {
    const Output& output = unit.output;
    if (output.entries.size() != 1 || output.definitions.empty() || output.definitions.front().name != "AppData") {
      continue;
    }
    where = output.definitions.front().where;
    try {
      return FromJsonText<Settings>(output.entries.front().bytes);
    } catch (const JsonError& error) {
      throw SourceError(where, error.what());
    }
  }
  return std::nullopt;
}

std::optional<std::string> LinkFault(const Link& link) {
  if (link.rewards.empty() || link.rewards.size() > kRewardSlots) {
    return fmt::format("has {} rewards, where it shows 1 to {}", link.rewards.size(), kRewardSlots);
  }
  switch (link.type) {
    case kFree:
      return std::nullopt;
    case kAds:
      return link.adsPoint.empty() ? std::optional<std::string>("is watched for an ad without an ad point")
                                   : std::nullopt;
    case kPurchase:
      return link.purchaseCode > 0 ? std::nullopt : std::optional<std::string>("is bought without a purchase code");
    default:
      return fmt::format("is claimed in an unknown way {}", link.type);
  }
}

void CheckLinks(const std::vector<Link>& links, std::string_view name, const Location& where, Errors& errors) {
  if (links.size() < kShownLinks) {
    errors.emplace_back(
        where, fmt::format("the endless {} holds {} links, fewer than the {} shown", name, links.size(), kShownLinks));
  }
  for (std::size_t i = 0; i < links.size(); ++i) {
    if (const std::optional<std::string> fault = LinkFault(links[i])) {
      errors.emplace_back(where, fmt::format("link {} of the endless {} {}", i + 1, name, *fault));
    }
  }
}

void CheckEndless(const Endless& endless, const Location& where, Errors& errors) {
  if (endless.openWeek < 0 || endless.openWeek > 6) {
    errors.emplace_back(where,
                        fmt::format("the endless rewards open on day {}, not a day of the week", endless.openWeek));
  }
  if (endless.duration <= 0 || endless.duration > kHoursOfAWeek) {
    errors.emplace_back(where, fmt::format("the endless rewards last {} hours, not within a week", endless.duration));
  }
  if (endless.adsInterval < 0) {
    errors.emplace_back(where, "the endless rewards wait a negative time between ads");
  }
  CheckLinks(endless.purchaseData.normalRewards, "purchaseData normalRewards", where, errors);
  CheckLinks(endless.purchaseData.loopRewards, "purchaseData loopRewards", where, errors);
  CheckLinks(endless.adsData.normalRewards, "adsData normalRewards", where, errors);
  CheckLinks(endless.adsData.loopRewards, "adsData loopRewards", where, errors);
}

std::optional<std::string> RoomFault(const Room& room) {
  if (room.targets.size() > kBoxes) {
    return fmt::format("has {} milestones, more than the bar's {} boxes", room.targets.size(), kBoxes);
  }
  int before = 0;
  for (const Milestone& milestone : room.targets) {
    if (milestone.needBuildCount <= before) {
      return fmt::format("has a milestone at {} pieces, not above the one before", milestone.needBuildCount);
    }
    if (milestone.reward.empty()) {
      return fmt::format("pays nothing at {} pieces", milestone.needBuildCount);
    }
    before = milestone.needBuildCount;
  }
  return std::nullopt;
}

void CheckMilestones(const Milestones& milestones, const Location& where, Errors& errors) {
  for (const Room& room : milestones.Datas) {
    if (const std::optional<std::string> fault = RoomFault(room)) {
      errors.emplace_back(where, fmt::format("room {} {}", room.roomId, *fault));
    }
  }
}

}  // namespace

void CheckEndlessAndBuildProgressSettings(const std::vector<Unit>& units, Errors& errors) {
  Location where;
  const std::optional<Settings> settings = ReadSettings(units, where);
  if (!settings) {
    return;
  }
  if (settings->endlessRewardsSettingData) {
    CheckEndless(*settings->endlessRewardsSettingData, where, errors);
  }
  if (settings->buildProgressRewardSetting) {
    CheckMilestones(*settings->buildProgressRewardSetting, where, errors);
  }
}

}  // namespace lh::bake
