#pragma once

#include <string>

#include "framework/ui/ui_window.h"
#include "platform/core/ref.h"

namespace lh {

class Button;
class InputField;

/// Deletes the player's cloud account and everything this device keeps, then quits. The player types "delete" to arm
/// the button and confirms once more; the next start is a first run.
class UIDeleteAccount final : public UIWindow {
 public:
  /// The button is armed by "delete" in any case, and by nothing else.
  void OnInputValueChange(const std::string& value);
  /// Once the player has confirmed.
  void DeleteAccount();
  /// Once the backend has deleted the account: closes the window if it is still there, wipes the store for good and
  /// quits half a second later.
  static void OnAccountCleared(const Ref<UIDeleteAccount>& window);

 private:
  void OnCreate() override;
  void OnPreShow() override;
  void OnBackKey() override;

  void Confirm();

  Ref<Button> buttonClose;
  Ref<InputField> inputDelete;
  Ref<Button> buttonDelete;
};

}  // namespace lh
