/*
 * Shows a text window in place of an ad, storing the caller's completion before the window appears
 * and calling it from the hide hook.
 */
#include "shop/ads/ui_mock_ads.h"

#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/safe_call.h"
#include "framework/ui/ui_window_manager.h"
#include "platform/ui/text.h"
#include "resources/game_audio_manager.h"

namespace lh {

void UIMockADS::OnCreate() {
  m_message = Find<Text>("MockMsg");
  AddClickEvent("CancelBtn", [this] { Close(); });
}

void UIMockADS::Close() {
  // Opened as the current pop-up, it leaves as one.
  if (ShowMode == WindowMode::Pop) {
    App::Instance->CurentState()->UI.ClosePop();
  } else {
    UIWindowManager::Instance->Hide(this);
  }
}

void UIMockADS::MockADS(const std::string& text, Action callback) {
  m_callback = std::move(callback);
  // Without the text element the window still shows, and the completion still waits for the close.
  if (m_message) {
    m_message->SetText(text);
  }
  UIWindowManager::Instance->Show(this);
}

void UIMockADS::OnPreHide() {
  GameAudioManager::UnPause(0);
  SafeCall::Call(m_callback);
}

}  // namespace lh
