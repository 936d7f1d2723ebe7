/*
 * Turns an order's state into a yes or no for the caller and tells the player about a cancelled or
 * failed order.
 */
#include "shop/purchases/order_outcome.h"

#include "framework/localization/localization_manager.h"
#include "framework/ui/ui_window_manager.h"
#include "shell/windows/ui_message_box.h"
#include "shop/purchases/purchase_manager.h"

namespace lh {
namespace {

// Both arguments are localization keys, not the words to show.
void ShowPurchaseBox(const char* title, const char* text) {
  UIWindowManager::Instance->Get<UIMessageBox>()
      ->SetTitle(LocalizationManager::GetLocalizationStr(title))
      .SetTips(LocalizationManager::GetLocalizationStr(text))
      .SetCenterButton()
      .ShowMessage();
}

}  // namespace

void ShowPurchaseError() {
  ShowPurchaseBox("Purchase_TipTitle_Error", "Purchase_Tip_Error");
}

bool IsOrderComplete(const PurchaseOrder& order) {
  switch (order.state) {
    case OrderState::Complete:
      return true;
    case OrderState::Cancel:
      ShowPurchaseBox("Purchase_TipTitle_Canceled", "Purchase_Tip_Canceled");
      return false;
    case OrderState::Error:
      ShowPurchaseError();
      return false;
    // Other states bring up no box, so asking again later does not disturb the player.
    default:
      return false;
  }
}

}  // namespace lh
