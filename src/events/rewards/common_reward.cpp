/*
 * Credits rewards and gives the icon names and count texts that show them. Accept starts with an
 * empty trail and AcceptInto picks the call on the reward manager by kind. A package walks its
 * contents back through AcceptInto, so packages may hold other packages, and the one trail passed
 * down the recursion stops a loop.
 */
#include "events/rewards/common_reward.h"

#include <algorithm>

#include "events/coin_tax/coin_tax_manager.h"
#include "events/rewards/game_reward_manager.h"
#include "framework/game_debug.h"
#include "shell/data/local_user.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "stage/game_uitil.h"

namespace lh {
namespace {

constexpr std::string_view kPackageLogTag = "GameUserItemManager";
constexpr int kMinutesPerHour = 60;

/// The packages being given out, innermost last: a package met again inside itself is a loop in the settings.
using PackageTrail = std::vector<int>;

// Declared ahead because AcceptPackage and AcceptInto call each other.
void AcceptInto(const CommonReward& reward, std::string_view sources, PackageTrail& trail);

// The first match wins if an id occurs twice. The pointer leads into the settings' own list, not
// to a copy.
const CommonPackage* FindPackage(int id) {
  const std::vector<CommonPackage>& packages = LumenhallSettingData::Current().Record(PackageConfig);
  const auto found = std::ranges::find(packages, id, &CommonPackage::id);
  return found == packages.end() ? nullptr : &*found;
}

void AcceptPackage(const CommonReward& reward, std::string_view sources, PackageTrail& trail) {
  // 0 is the field's default, so a record without a package id is reported here and not as an
  // unknown package.
  if (reward.packageId == 0) {
    GameDebug::LogError(kPackageLogTag, "请正确配置礼包ID!");
    return;
  }
  const CommonPackage* package = FindPackage(reward.packageId);
  if (!package) {
    GameDebug::LogError(kPackageLogTag, "未找到ID为" + std::to_string(reward.packageId) + "的礼包,请检查配置!");
    return;
  }
  // The trail holds only the packages still being given. If package 3 holds 5 and 5 holds 3, the
  // trail is 3, 5 when the inner 3 arrives, and only that copy is skipped. The same package twice
  // side by side is fine.
  if (std::ranges::find(trail, package->id) != trail.end()) {
    GameDebug::LogError(kPackageLogTag,
                        "Package " + std::to_string(package->id) + " holds itself; the inner copy is left out.");
    return;
  }
  trail.push_back(package->id);
  // A copy: a grant may not change the settings, but the list must not move under the walk either way.
  const std::vector<CommonReward> contents = package->commonRewards;
  // Nested counts multiply: two of a package that holds three of another give the inner one six
  // times. A count of 0 or less gives nothing.
  for (int time = 0; time < reward.count; ++time) {
    for (const CommonReward& inner : contents) {
      AcceptInto(inner, sources, trail);
    }
  }
  // Matches the push above; without it a later sibling of the same id would be taken for a loop.
  trail.pop_back();
}

void AcceptItem(const CommonReward& reward, std::string_view sources) {
  GameRewardManager& manager = *GameRewardManager::Instance;
  if (GameUitil::IsInfiniteItem(reward.gameItem)) {
    // One record is one stretch of time, whatever its count.
    manager.AppendItem(reward.gameItem, 1, reward.timeLimit, sources);
  } else {
    // A counted item has no duration, so a timeLimit in its record is ignored.
    manager.AppendItem(reward.gameItem, reward.count, 0, sources);
  }
}

void AcceptCoins(const CommonReward& reward, std::string_view sources) {
  GameRewardManager::Instance->AppendCoins(reward.count, sources);
  // The coins are credited above in either case; only a positive count, while the coin tax is
  // active, also goes to the tax coins.
  if (CoinTaxManager::IsActive() && reward.count > 0) {
    LocalUser::Current().SetTaxCoin(reward.count);
  }
}

void AcceptInto(const CommonReward& reward, std::string_view sources, PackageTrail& trail) {
  switch (reward.type) {
    case ResType::Money:
      GameRewardManager::Instance->AppendMoney(reward.count, sources);
      break;
    case ResType::Item:
      AcceptItem(reward, sources);
      break;
    case ResType::Package:
      AcceptPackage(reward, sources, trail);
      break;
    case ResType::Coin:
      AcceptCoins(reward, sources);
      break;
    case ResType::BackGround:
      GameRewardManager::Instance->AppendBackGround(reward.backGroundId, sources);
      break;
    // These kinds credit nothing and log nothing. They are named instead of left to a default, so
    // a compiler that checks enum switches can point out a kind added later.
    case ResType::RemoveAds:
    case ResType::MaxHeart:
    case ResType::Dev:
    case ResType::Step:
      break;
  }
}

// Hours and minutes are each left out when zero: 90 gives "1h30min", 120 gives "2h", 45 gives
// "45min", and 0 gives an empty text.
std::string DurationText(int minutes) {
  const int hours = minutes / kMinutesPerHour;
  const int rest = minutes % kMinutesPerHour;
  std::string text;
  if (hours != 0) {
    text += std::to_string(hours) + "h";
  }
  if (rest != 0) {
    text += std::to_string(rest) + "min";
  }
  return text;
}

std::string ItemIcon(GameItem item) {
  return GameUitil::IsInfiniteItem(item) ? GameUitil::GetInfiniteItemImgStr(item)
                                         : GameUitil::GetPurchasedItemImg(item);
}

}  // namespace

std::string CommonReward::GetIconStr(bool slim) const {
  switch (type) {
    case ResType::Money:
      return slim ? "c_item_gems_slim" : "c_item_gems";
    case ResType::Item:
      return ItemIcon(gameItem);
    case ResType::Package:
      return "c_package_" + std::to_string(packageId);
    case ResType::Coin:
      return "c_coin_2";
    case ResType::BackGround:
      return "c_gamebackground_" + std::to_string(backGroundId);
    case ResType::RemoveAds:
    case ResType::MaxHeart:
    case ResType::Dev:
    case ResType::Step:
      break;
  }
  // Reached by the kinds that have no sprite here, so a caller must be ready for an empty name.
  return "";
}

std::string CommonReward::GetCountStr() const {
  // By the item alone, whatever the kind: the stored records rely on it.
  if (GameUitil::IsInfiniteItem(gameItem)) {
    return DurationText(timeLimit);
  }
  return "x" + std::to_string(count);
}

void CommonReward::Accept(std::string_view sources) const {
  // A fresh trail for each call: giving the same package twice in a row is no loop.
  PackageTrail trail;
  AcceptInto(*this, sources, trail);
}

}  // namespace lh
