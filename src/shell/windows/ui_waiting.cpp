/*
 * Shows a waiting text and measures engine time until the player may close the window.
 */
#include "shell/windows/ui_waiting.h"

#include "platform/scene/time.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace lh {

void UIWaiting::OnCreate() {
  m_textTips = Find<Text>("TextTips");
  m_buttonClose = Find<Button>("ButtonClose");
  AddClickEvent(m_buttonClose, [this] { HideWaiting(); });
}

void UIWaiting::ShowWaiting(float waitingTime, const std::string& content) {
  m_textTips->SetText(content);
  m_currentTime = 0;
  m_waitingTime = waitingTime;
  // Hidden again for each wait, since an earlier one may have left it visible.
  m_buttonClose->GetNode()->SetActive(false);
  Show(true);
}

void UIWaiting::OnUpdate() {
  if (m_waitingTime <= 0) {
    return;
  }
  m_currentTime += Time::Delta();
  if (m_currentTime >= m_waitingTime) {
    // Zero ends the timing, so later updates return early.
    m_waitingTime = 0;
    m_buttonClose->GetNode()->SetActive(true);
  }
}

}  // namespace lh
