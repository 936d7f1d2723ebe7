#pragma once

#include <memory>

#include "framework/ui/ui_window.h"
#include "platform/core/ref.h"

namespace lh {

/// Offers gift packages for a limited time.
class VolatileGiftManager : public Tracked {
 public:
  enum class PackageType { Normal, Christmas, ComeBack, FirstDay };

  struct PackageItem {
    PackageType type = PackageType::Normal;
    bool showIcon = false;  ///< Whether the home panel shows the gift button.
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

  /// The home sets it before it loads.
  bool m_isActive = false;
  bool m_isInit = false;
  /// The home has asked for the bundle of that window.
  bool m_isInitedChrismasBundle = false;
  bool m_isInitedNormalBundle = false;
  std::shared_ptr<PackageItem> currentPackage;
};

}  // namespace lh
