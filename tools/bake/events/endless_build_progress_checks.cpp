/*
 * Checks two records of the settings asset: the endless rewards, with a purchase chain and an ad
 * chain of links, and the milestones for building rooms. The functions ending in Fault look at one
 * link or room and return the first fault as the end of a sentence, or nothing; the Check
 * functions put the subject in front, add the location and append to the shared errors. Links are
 * compared with the store's products and rooms with the separate catalogue, and either comparison
 * is skipped when its data is absent.
 */
#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bake/data_record.h"
#include "bake/events/event_settings.h"

namespace lh::bake {
namespace {

// What the checks read of the game's records.

struct Reward {
  int type = 0;

  LH_JSON_FIELDS(type);
};

// The type decides which other fields count: adsPoint is checked for a link claimed by ad,
// purchaseCode for one that is bought, and the rewards for every link.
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
  // A day of the week from 0 to 6, not the number of a week.
  int openWeek = 0;
  // In hours, from 1 to 168.
  int duration = 0;
  int adsInterval = 0;
  Chain purchaseData;
  Chain adsData;

  LH_JSON_FIELDS(openLevel, openWeek, duration, adsInterval, purchaseData, adsData);
};

struct Milestone {
  // Counts pieces built in the room, in total and not since the milestone before.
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

struct Product {
  int code = 0;

  LH_JSON_FIELDS(code);
};

/// The store's products, by which a link is bought.
struct Products {
  std::vector<Product> GooglePlay;

  LH_JSON_FIELDS(GooglePlay);
};

struct Settings {
  std::optional<Endless> endlessRewardsSettingData;
  std::optional<Milestones> buildProgressRewardSetting;
  /// Absent from settings that sell nothing.
  std::optional<Products> purchaseSetting;

  LH_JSON_FIELDS(endlessRewardsSettingData, buildProgressRewardSetting, purchaseSetting);
};

struct Piece {
  int id = 0;

  LH_JSON_FIELDS(id);
};

struct CatalogueRoom {
  int id = 0;
  std::vector<Piece> furnitures;

  LH_JSON_FIELDS(id, furnitures);
};

/// The rooms of the catalogue "RoomSetting", for their pieces.
struct RoomCatalogue {
  std::vector<CatalogueRoom> rooms;

  LH_JSON_FIELDS(rooms);
};

/// How a link is claimed.
enum LinkType { kFree = 0, kAds = 1, kPurchase = 2 };
/// A chain runs through its normal links once, then round its loop links.
constexpr std::size_t kNormalLinks = 4;
constexpr std::size_t kLoopLinks = 3;
/// A chain opens with gifts, before it asks for anything.
constexpr std::size_t kFreeLinks = 2;
/// A link shows three rewards at most.
constexpr std::size_t kRewardSlots = 3;
/// The bar has three boxes.
constexpr std::size_t kBoxes = 3;
/// A room shorter than this shows no bar.
constexpr std::size_t kFewestPieces = 4;
constexpr int kHoursOfAWeek = 7 * 24;

/// One of the four lists of links, and where it stands.
struct Links {
  // Held by reference, so a Links must not outlive its chain. CheckChain builds it within the call
  // that uses it.
  const std::vector<Link>& links;
  std::string_view chain;
  std::string_view list;
  // The exact number of links the list must hold, not a limit.
  std::size_t length;
};

// Without a product list every code counts as sold, so settings that sell nothing raise no error
// here. An empty list is different: it sells no code at all.
bool IsSold(const std::optional<Products>& products, int code) {
  return !products || std::ranges::find(products->GooglePlay, code, &Product::code) != products->GooglePlay.end();
}

// The text follows "link 2 of the endless purchaseData normalRewards", so it starts with a verb.
// The rewards are checked before the type, so a link with faults in both is reported for its
// rewards alone.
std::optional<std::string> LinkFault(const Link& link, const std::optional<Products>& products) {
  if (link.rewards.empty() || link.rewards.size() > kRewardSlots) {
    return fmt::format("has {} rewards, where it shows 1 to {}", link.rewards.size(), kRewardSlots);
  }
  switch (link.type) {
    case kFree:
      return std::nullopt;
    case kAds:
      // The optional is spelled out because a string literal and nullopt have no common type for
      // the conditional operator.
      return link.adsPoint.empty() ? std::optional<std::string>("is watched for an ad without an ad point")
                                   : std::nullopt;
    case kPurchase:
      if (link.purchaseCode <= 0) {
        return "is bought without a purchase code";
      }
      return IsSold(products, link.purchaseCode)
                 ? std::nullopt
                 : std::optional<std::string>(
                       fmt::format("is bought as product {}, which the store does not sell", link.purchaseCode));
    default:
      return fmt::format("is claimed in an unknown way {}", link.type);
  }
}

// A wrong length does not end the check: the links that are there are still examined, each
// numbered from 1 in its message.
void CheckLinks(const Links& list, const DataRecord<Settings>& settings, Errors& errors) {
  const Location where = settings.At({"endlessRewardsSettingData", list.chain, list.list});
  const std::string name = fmt::format("{} {}", list.chain, list.list);
  if (list.links.size() != list.length) {
    errors.emplace_back(where,
                        fmt::format("the endless {} holds {} links, not {}", name, list.links.size(), list.length));
  }
  for (std::size_t i = 0; i < list.links.size(); ++i) {
    if (const std::optional<std::string> fault = LinkFault(list.links[i], settings.record.purchaseSetting)) {
      errors.emplace_back(where, fmt::format("link {} of the endless {} {}", i + 1, name, *fault));
    }
  }
}

void CheckOpening(const Chain& chain, std::string_view name, const DataRecord<Settings>& settings, Errors& errors) {
  // Keeps the loop inside a list shorter than the opening: with one normal link only that one is
  // checked, and CheckLinks reports the missing ones.
  const std::size_t gifts = std::min(kFreeLinks, chain.normalRewards.size());
  for (std::size_t i = 0; i < gifts; ++i) {
    if (chain.normalRewards[i].type != kFree) {
      errors.emplace_back(settings.At({"endlessRewardsSettingData", name, "normalRewards"}),
                          fmt::format("link {} of the endless {} normalRewards is not free, where the first {} are",
                                      i + 1, name, kFreeLinks));
    }
  }
}

void CheckChain(const Chain& chain, std::string_view name, const DataRecord<Settings>& settings, Errors& errors) {
  CheckOpening(chain, name, settings, errors);
  CheckLinks({chain.normalRewards, name, "normalRewards", kNormalLinks}, settings, errors);
  CheckLinks({chain.loopRewards, name, "loopRewards", kLoopLinks}, settings, errors);
}

void CheckEndless(const Endless& endless, const DataRecord<Settings>& settings, Errors& errors) {
  const Location where = settings.At({"endlessRewardsSettingData"});
  // Each setting is tested on its own, so one bad value does not hide another, and both chains are
  // checked whatever was found here.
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
  CheckChain(endless.purchaseData, "purchaseData", settings, errors);
  CheckChain(endless.adsData, "adsData", settings, errors);
}

// Expects a room that RoomFault has passed: the milestones then rise, so the last one has the
// highest count and is the only one to compare with the pieces. A room without milestones must
// still be in the catalogue and have enough pieces.
std::optional<std::string> PiecesFault(const Room& room, const std::optional<DataRecord<RoomCatalogue>>& catalogue) {
  if (!catalogue) {
    return std::nullopt;
  }
  const std::vector<CatalogueRoom>& rooms = catalogue->record.rooms;
  const auto found = std::ranges::find(rooms, room.roomId, &CatalogueRoom::id);
  if (found == rooms.end()) {
    return "is not in the catalogue RoomSetting";
  }
  const std::size_t pieces = found->furnitures.size();
  if (pieces < kFewestPieces) {
    return fmt::format("has {} pieces, too few for a bar of milestones (at least {})", pieces, kFewestPieces);
  }
  // The count is an int and the pieces are a size_t; cmp_greater compares their true values, where
  // a plain comparison would convert the int to unsigned. With 6 pieces, a last milestone at 6
  // passes and one at 7 is reported.
  if (!room.targets.empty() && std::cmp_greater(room.targets.back().needBuildCount, pieces)) {
    return fmt::format("has a milestone at {} pieces, but only {} to build", room.targets.back().needBuildCount,
                       pieces);
  }
  return std::nullopt;
}

std::optional<std::string> RoomFault(const Room& room) {
  if (room.targets.size() > kBoxes) {
    return fmt::format("has {} milestones, more than the bar's {} boxes", room.targets.size(), kBoxes);
  }
  // Starting at 0 requires the first milestone to need at least one piece. Counts of 2, 5 and 5
  // fail at the third, since equal counts do not rise.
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

void CheckMilestones(const Milestones& milestones, const DataRecord<Settings>& settings,
                     const std::optional<DataRecord<RoomCatalogue>>& catalogue, Errors& errors) {
  const Location where = settings.At({"buildProgressRewardSetting"});
  for (const Room& room : milestones.Datas) {
    // The order matters, as PiecesFault relies on rising milestones. A room gets one error at
    // most, and its later faults show once the first is mended.
    std::optional<std::string> fault = RoomFault(room);
    if (!fault) {
      fault = PiecesFault(room, catalogue);
    }
    if (fault) {
      errors.emplace_back(where, fmt::format("room {} {}", room.roomId, *fault));
    }
  }
}

}  // namespace

void CheckEndlessAndBuildProgressSettings(const std::vector<Unit>& units, Errors& errors) {
  const auto settings = ReadData<Settings>(units, "AppData", errors);
  if (!settings) {
    return;
  }
  if (const auto& endless = settings->record.endlessRewardsSettingData) {
    CheckEndless(*endless, *settings, errors);
  }
  if (const auto& milestones = settings->record.buildProgressRewardSetting) {
    // The catalogue is read only when there are milestones to compare with it. If that read yields
    // nothing, the rooms are still checked for what RoomFault covers.
    CheckMilestones(*milestones, *settings, ReadData<RoomCatalogue>(units, "RoomSetting", errors), errors);
  }
}

}  // namespace lh::bake
