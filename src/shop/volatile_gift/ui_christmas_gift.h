#pragma once

#include "shop/volatile_gift/ui_gift_bags.h"

namespace lh {

/// Sells two of the three winter gifts: the first two, or the dearer two to a player who has paid more than the
/// smallest pack.
class UIChristmasGift final : public UIGiftBags {
 public:
  /// More than this in purchases moves the window one gift on.
  static constexpr float kDearerGiftsAbove = 4.99f;

 private:
  void OnPreShow() override { RefreshBag(); }
  size_t FirstGiftIndex() const override;
};

}  // namespace lh
