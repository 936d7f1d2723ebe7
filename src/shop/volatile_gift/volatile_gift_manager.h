#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "events/rewards/common_reward.h"
#include "framework/ui/ui_window.h"
#include "platform/core/enum_names.h"
#include "platform/core/json_record.h"
#include "platform/core/ref.h"

namespace lh {

/// Offers gift packages for a limited time: on a date each year, on weekdays, in repeated windows, after days away, or
/// once on the player's first day. At most one package is current: the open one with the lowest priority number.
class VolatileGiftManager : public Tracked {
 public:
  LH_NESTED_ENUM(PackageType, Normal, Christmas, ComeBack, FirstDay);
  LH_NESTED_ENUM(OpenCondition, ByDate, ByWeek, ByTimes, ByComeBack);

  /// The sources under which the first-day gift is bought; buying it under either ends that offer.
  static constexpr const char* kFirstDayGiftA = "FirstDayGiftA";
  static constexpr const char* kFirstDayGiftB = "FirstDayGiftB";
  /// Purchases of a gift: this followed by its id.
  static constexpr const char* kBuyTimesKey = "Buy_Times_";

  /// A purchasable bundle of a package.
  struct GiftItem {
    std::string id;
    std::string name;
    int purchaseTimes = 1;
    /// In US dollars: the product is the catalogue's one of exactly this price.
    float price = 0;
    /// Shown × 10 as a percentage.
    float discount = 0;
    std::optional<std::vector<CommonReward>> rewards;

    LH_JSON_FIELDS(id, name, purchaseTimes, price, discount, rewards);
  };

  struct PackageItem {
    std::string id;
    std::string name;  ///< Text key of the window's title.
    PackageType type = PackageType::Normal;
    bool showIcon = true;  ///< Whether the home panel shows the gift button.
    int priority = 0;
    OpenCondition openCondition = OpenCondition::ByDate;
    int month = 0;
    int day = 0;
    /// Sunday 0 to Saturday 6.
    std::optional<std::vector<int>> weeks;
    int times = 0;
    int interval = 0;  ///< Hours.
    int leaveDays = 0;
    int duration = 0;  ///< Hours.
    int level = 0;
    int user = 0;  ///< User-type bits; 0 is every player.
    float totalPurchase = 0;
    std::optional<std::vector<GiftItem>> gifts;

    LH_JSON_FIELDS(id, name, type, showIcon, priority, openCondition, month, day, weeks, times, interval, leaveDays,
                   duration, level, user, totalPurchase, gifts);
  };

  /// "GiftPackageConfig".
  struct GiftPackageConfig {
    std::vector<PackageItem> package;

    LH_JSON_FIELDS(package);
  };

  static inline Ref<VolatileGiftManager> Instance;

  VolatileGiftManager() { Instance = this; }

  // TODO(shop): the packages and their offers.
  void InitData() {}
  void RefreshGiftPackage() {}
  void SetUserLeaveDays(int /*spaceDays*/) {}

  bool IsActive() const { return m_isActive; }
  /// The window of the current package; empty when none is current.
  // TODO(shop): the windows of the packages.
  Ref<UIWindow> GetPackageWindow() const { return {}; }

  /// Counts a bought gift, and ends the first-day offer when it was bought as one. Also for a late order.
  static void CountGiftPurchase(const std::string& giftId, const std::string& source);

  /// The home sets it before it loads.
  bool m_isActive = false;
  bool m_isInit = false;
  /// The home has asked for the bundle of that window.
  bool m_isInitedChrismasBundle = false;
  bool m_isInitedNormalBundle = false;
  std::shared_ptr<PackageItem> currentPackage;
};

}  // namespace lh
