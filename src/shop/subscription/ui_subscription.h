#pragma once

#include "framework/ui/ui_window.h"
#include "platform/core/ref.h"

namespace lh {

class Button;
class Text;

/// The club's sales window: the perks, the price, and the buttons to join, to restore and to read the terms. It says
/// where it was opened from, and closes back to the out-of-moves window when that opened it.
class UISubscription final : public UIWindow {
 public:
  /// The price line and the button's words, for the subscription as it stands.
  void RefreshView();
  void OnRestore(bool success);

 protected:
  void OnCreate() override;
  void OnPreShow() override;
  void OnBackKey() override;

 private:
  void ShowTestGroup();
  void ShowRemoveAdsTip();
  /// 0 with no opener, 1 from the out-of-moves window, 2 from the shop, else none.
  int PopIndex();
  void Restore();

  Ref<Button> btnClose;
  Ref<Button> btnBuy;
  Ref<Button> btnPrivacy;
  Ref<Button> btnTerms;
  Ref<Node> m_flagActive;
  Ref<Text> textPrice;
  Ref<Text> textPriceTips;
  Ref<Button> buttonRestore;
  Ref<Text> textTip;
};

}  // namespace lh
