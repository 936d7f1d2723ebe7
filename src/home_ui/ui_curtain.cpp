/*
 * Hides the curtain from its own update once the window manager no longer counts m_behind as open.
 */
#include "home_ui/ui_curtain.h"

#include "framework/ui/ui_window_manager.h"

namespace lh {

void UICurtain::OnUpdate() {
  if (State == UIWindowState::Show && ShowMode == WindowMode::Normal && !UIWindowManager::Instance->IsOpen(m_behind)) {
    UIWindowManager::Instance->Hide(this);
  }
}

}  // namespace lh
