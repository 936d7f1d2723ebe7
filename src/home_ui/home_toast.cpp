/*
 * Hands the text's key and the fixed duration to the shared tips window, UIGameTips.
 */
#include "home_ui/home_toast.h"

#include "framework/ui/ui_window_manager.h"
#include "shell/windows/ui_game_tips.h"

namespace lh {

void ShowHomeToast(const std::string& key) {
  UIWindowManager::Instance->Get<UIGameTips>()->ShowLocalizationTips(key, kHomeToastSeconds, false);
}

}  // namespace lh
