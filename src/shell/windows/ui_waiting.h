#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

class Text;

/// Blocks the screen while something like a purchase is under way, and offers a way out if that takes too long.
class UIWaiting final : public UIWindow {
 public:
  /// The close button appears after `waitingTime` seconds; with 0 or less it never does.
  void ShowWaiting(float waitingTime, const std::string& content);
  void HideWaiting() { Hide(true); }

 private:
  void OnCreate() override;
  void OnUpdate() override;

  Ref<Text> m_textTips;
  Ref<Button> m_buttonClose;
  float m_waitingTime = 0;
  float m_currentTime = 0;
};

}  // namespace lh
