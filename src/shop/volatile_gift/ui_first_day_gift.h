#pragma once

#include <array>
#include <optional>

#include "framework/ui/ui_window.h"
#include "platform/core/ref.h"
#include "shop/volatile_gift/volatile_gift_manager.h"

namespace lh {

class Button;
class Text;

/// The new player's offer of the first day: one gift with its old and new price, and the hours left of the offer.
class UIFirstDayGift final : public UIWindow {
 public:
  /// Fills the window from the current package.
  void RefreshFistDayBag();

  const std::optional<VolatileGiftManager::GiftItem>& GetGift() const { return giftItems.at(0); }

 private:
  void OnCreate() override;
  void OnPreShow() override;
  void OnUpdate() override;
  void OnBackKey() override;
  void OnBuy();

  Ref<Button> buttonClose;
  Ref<Text> tip;
  Ref<Node> transUserA;
  std::array<std::optional<VolatileGiftManager::GiftItem>, 2> giftItems;
  Ref<Button> m_firstDayType1;
  Ref<Text> time;
};

}  // namespace lh
