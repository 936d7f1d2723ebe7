#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

class Button;
class Text;

/// Sells the pass's paid track, at home or in a level: the price, the higher one struck out, and what else it gives.
/// In a level it stands in for the out-of-moves window, and goes back to it unless the ticket was bought.
class UIBattlePassTicket final : public UIWindow {
 public:
  /// The struck-out price's factor for the ticket's shop item.
  static float DiscountOf(int shopItemId);

 protected:
  void OnCreate() override;
  void OnPreShow() override;
  void OnPreHide() override;
  void OnBackKey() override;

 private:
  void Buy();
  void OnBought();

  Ref<Button> btnBuy;
  Ref<Button> backBtn;
  Ref<Button> infoBtn;
  Ref<Button> closeBtn;
  Ref<Text> m_fakeCost;
  Ref<Text> m_realCost;
};

}  // namespace lh
