#pragma once

#include "shop/volatile_gift/ui_gift_bags.h"

namespace lh {

/// Sells the two gifts of an ordinary or a come-back package, under the package's title. A flag tells a player who
/// has not removed ads that buying removes them.
class UIVolatileGift final : public UIGiftBags {
 private:
  void OnCreate() override;
  void OnPreShow() override;
  void ShowTitle(const VolatileGiftManager::PackageItem& package) override;

  Ref<Text> textTitle;
};

}  // namespace lh
