#pragma once

#include "framework/ui/ui_window.h"
#include "shell/windows/message_form.h"

namespace lh {

/// The message box that every feature shares. A button's action runs once the box has hidden; the back key hides it
/// and runs none.
class UIMessageBox final : public UIWindow, public MessageSetters<UIMessageBox> {
 public:
  /// Shows it outside the pop-up stack.
  void ShowMessage() { Show(true); }

 private:
  void OnCreate() override;
  void OnBackKey() override;
  bool ShowMask() override { return false; }
  void Dismiss(Action then);
};

}  // namespace lh
