#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

class Text;

/// The toast: a line of text that hides itself after some seconds. It stays outside the pop-up stack, and a new one
/// replaces the one on screen.
class UIGameTips final : public UIWindow {
 public:
  void ShowTextTips(const std::string& content, float duration, bool useIcon);
  void ShowLocalizationTips(const std::string& localizationKey, float duration, bool useIcon);

  /// Keeps a toast for the home. One that is shown in between replaces its duration and icon, but not its text.
  void SetMapPopTips(const std::string& content, float duration, bool useIcon);
  /// Shows the kept toast, once.
  void PopOnMap();

 private:
  void OnCreate() override;
  void OnUpdate() override;
  void Prepare(float duration, bool useIcon);
  void Present(const std::string& content);

  Ref<Text> m_textTips;
  Ref<Node> m_icon;
  bool m_showing = false;
  float m_duration = 0;
  std::string m_content;
};

}  // namespace lh
