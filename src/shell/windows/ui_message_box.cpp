#include "shell/windows/ui_message_box.h"

#include "framework/ui/ui_window_manager.h"

namespace lh {

void UIMessageBox::OnCreate() {
  m_form.Bind(transform);
  for (const MessageForm::Side side : MessageForm::kSides) {
    const Action answer(this, [this, side] { m_form.Answer(side); });
    AddClickEvent(m_form.ButtonAt(side), [this, answer] { Dismiss(answer); });
  }
}

void UIMessageBox::OnBackKey() {
  UIWindow::OnBackKey();
  Dismiss({});
}

// A box that was popped must leave the pop-up stack too, or the windows that it covers would never come back.
void UIMessageBox::Dismiss(Action then) {
  if (ShowMode == WindowMode::Pop || ShowMode == WindowMode::PopSub) {
    UIWindowManager::Instance->ClosePop(then);
  } else {
    UIWindowManager::Instance->Hide(this, then);
  }
}

}  // namespace lh
