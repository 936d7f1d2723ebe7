#pragma once

#include <string>

#include "framework/ui/ui_window.h"
#include "platform/core/ref.h"

namespace lh {

class Button;
class InputField;

/// Deletes the player's cloud account and everything this device keeps, then quits. The player types "delete" to arm
/// the button and confirms once more; the next start is a first run. A deletion whose answer never comes is finished
/// by the next start, which then quits in the same way.
class UIDeleteAccount final : public UIWindow {
 public:
  /// The button is armed by "delete" in any case, and by nothing else.
  void OnInputValueChange(const std::string& value);
  /// Once the player has confirmed.
  void DeleteAccount();
  /// Once the backend has deleted the account: closes the window if it is still there, wipes the store for good and
  /// quits half a second later.
  static void OnAccountCleared(const Ref<UIDeleteAccount>& window);
  /// Once the deletion failed or went unanswered: closes the window if it is still there, and tells the player whether
  /// the next start finishes it or it may be asked for again.
  static void OnDeletionFailed(const Ref<UIDeleteAccount>& window, bool mayBeGone);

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
