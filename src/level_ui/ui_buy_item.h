#pragma once

#include "framework/ui/ui_window.h"
#include "platform/core/callback.h"
#include "platform/core/ref.h"
#include "shop/boosters/booster_price_config.h"

namespace lh {

class Image;
class Text;

/// Sells one booster package for gems, or one booster for an ad. The caller's completion runs only once a booster
/// was really obtained, and only after the window has gone.
class UIBuyItem final : public UIWindow {
 public:
  /// Opens the window as a sub pop-up when a single package holds the booster. Says whether it opened: without a
  /// package nothing opens and `onFinish` never runs.
  static bool ShowBuyItem(GameItem item, Action onFinish);
  /// The first single package whose first item is the booster.
  static const BoosterPriceConfig::BoosterPackage* FindPackage(const BoosterPriceConfig& config, GameItem item);
  /// "InGame" in a level, "InMap" at home, else empty with an error logged.
  std::string PurchaseSource(std::string_view startStateError, std::string_view noStateError) const;

  void OnBackKey() override;

 private:
  void OnCreate() override;
  void OnPreShow() override;
  void OnHideOver() override;

  /// Whether there is a package to offer; one opened by name takes the first booster's.
  bool HasPackage();
  void Buy();
  void WatchAd();

  Ref<Node> m_AuserGroup;
  Ref<Node> m_BuserGroup;
  Ref<Image> imageItemIcon;
  Ref<Text> textItemCount;
  Ref<Text> textItemPrice;
  Ref<Image> imageItemIconB;
  BoosterPriceConfig::BoosterPackage currentPackage;

  Action onBuyFinish;
  bool buySuccess = false;
  /// Whether the window hides under the shop that it opened for gems, to come back when the shop closes.
  bool m_coveredByShop = false;
};

}  // namespace lh
