#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "events/rewards/common_reward.h"
#include "framework/ui/ui_window.h"
#include "platform/core/date_time.h"
#include "platform/core/enum_names.h"
#include "platform/core/json_record.h"
#include "platform/core/ref.h"

namespace lh {

struct PurchaseOrder;

/// Offers gift packages for a limited time: on a date each year, on weekdays, in repeated windows, after days away, or
/// once on the player's first day. At most one package is current: the open one with the lowest priority number. The
/// home panel's gift button shows its time left, the home's pop-up queue opens its window once a day, and its gifts
/// are bought through purchase orders.
///
/// The home makes it active on entry once the configuration has been read, which it does while it loads: so gifts
/// wait for the second home entry of a run.
class VolatileGiftManager : public Tracked {
 public:
  LH_NESTED_ENUM(PackageType, Normal, Christmas, ComeBack, FirstDay);
  LH_NESTED_ENUM(OpenCondition, ByDate, ByWeek, ByTimes, ByComeBack);

  /// The sources under which the first-day gift is bought; buying it under either ends that offer.
  static constexpr const char* kFirstDayGiftA = "FirstDayGiftA";
  static constexpr const char* kFirstDayGiftB = "FirstDayGiftB";
  /// The source of the two-bag windows.
  static constexpr const char* kVolatileGiftSource = "VolatileGift";
  /// Purchases of a gift: this followed by its id.
  static constexpr const char* kBuyTimesKey = "Buy_Times_";
  /// The local countdown of the first-day offer.
  static constexpr const char* kFirstDayCountDown = "ShowingFirstDayGift";
  static constexpr const char* kConfigName = "GiftPackageConfig";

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

  /// Reads the configuration, once: the bundle's while the first-day offer may still open, else the remote one.
  void InitData();
  void DetectActive();
  bool IsActive() const { return m_isActive; }
  /// Picks the current package again, and tells the home panel.
  void RefreshGiftPackage();
  bool IsActivePackage(const PackageItem* package);
  bool IsFirstDayGiftAvaliable(bool checkStage);

  std::shared_ptr<PackageItem> GetCurrentPackage() const { return m_isActive ? currentPackage : nullptr; }
  /// The gift button's tap.
  void PopGiftPackage();
  /// The window of the current package; empty when none is current.
  Ref<UIWindow> GetPackageWindow() const;
  /// The current package's time left: days from three on, else "hh:mm:ss"; never below zero.
  std::string GetPackageCountDownStr() const;

  static bool CanPurchaseGift(const GiftItem& gift);
  /// Whether a window can sell it: it has a product of its price. Logs when not.
  static bool HasProduct(const GiftItem& gift);
  void BuyGift(const GiftItem& gift, const std::string& source);
  void OnBuyGiftPackage(const PurchaseOrder& order, const std::string& source);
  /// Counts a bought gift, and ends the first-day offer when it was bought as one. Also for a late order.
  static void CountGiftPurchase(const std::string& giftId, const std::string& source);

  /// The days away at a new login day. They count once the configuration is read, which may come later.
  void SetUserLeaveDays(int spaceDays);

  bool NeedLoadChristmasGift();
  bool NeedLoadNormalGift();

  std::shared_ptr<GiftPackageConfig> config;
  std::shared_ptr<PackageItem> currentPackage;
  int userLeaveDays = 0;
  /// The home sets it before it loads.
  bool m_isActive = false;
  bool m_isInit = false;
  /// The home has asked for the bundle of that window.
  bool m_isInitedNormalBundle = false;
  bool m_isInitedChrismasBundle = false;

 private:
  static std::shared_ptr<GiftPackageConfig> ReadConfig(const std::string& text, const char* failure);
  static std::shared_ptr<GiftPackageConfig> ReadLocalConfig();
  void ApplyLeaveDays();
  void RemoveWindowsFromQueue() const;
  /// When the package's window began, or nothing when its condition has none.
  static std::optional<DateTime> WindowStart(const PackageItem& package);
  bool IsOpenByCondition(const PackageItem& package);
  bool IsOpenByTimes(const PackageItem& package);
  bool IsOpenByComeBack(const PackageItem& package);
  static bool IsForThisPlayer(const PackageItem& package);
  static bool HasGiftsOnSale(const PackageItem& package);

  /// Days away, kept until the configuration can say whether they open a come-back package.
  std::optional<int> m_pendingLeaveDays;
};

}  // namespace lh
