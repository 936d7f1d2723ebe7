#pragma once

#include <array>
#include <optional>

#include "framework/ui/ui_window.h"
#include "platform/core/ref.h"
#include "shop/volatile_gift/volatile_gift_manager.h"

namespace lh {

class Button;
class Image;
class Text;

/// What the two-bag gift windows share: two bags side by side, each a gift of the current package with its discount,
/// up to seven rewards and a buy button with the store's price. The windows differ in which two gifts they show.
class UIGiftBags : public UIWindow {
 public:
  static constexpr int kRewardsShown = 7;
  static constexpr int kBagCount = 2;

  /// One bag's children, and the gift it shows: none when the package lacks it or no product has its price.
  struct Bag {
    Ref<Node> bag;
    Ref<Button> buttonBuy;
    Ref<Text> textPrice;
    Ref<Text> textDiscount;
    std::array<Ref<Image>, kRewardsShown> icons;
    std::array<Ref<Text>, kRewardsShown> counts;
    std::optional<VolatileGiftManager::GiftItem> giftItem;
  };

  const Bag& GetBag(int index) const { return m_bags.at(index); }

  /// Fills the window from the current package.
  void RefreshBag();

 protected:
  void OnCreate() override;
  void OnBackKey() override;

  /// Where in the package's gifts the first bag's gift is; the second bag shows the next.
  virtual size_t FirstGiftIndex() const { return 0; }
  virtual void ShowTitle(const VolatileGiftManager::PackageItem& /*package*/) {}

 private:
  void BindBag(Bag& bag, int number);
  void FillBag(Bag& bag, const VolatileGiftManager::GiftItem* gift);
  static void FillRewards(Bag& bag, const VolatileGiftManager::GiftItem& gift);
  void OnBuy(int index);
  static void ClosePop();

  std::array<Bag, kBagCount> m_bags;
};

}  // namespace lh
