#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

class Box;
class Text;

/// The toast: a line of text that hides itself after some seconds. It stays outside the pop-up stack, and a new one
/// replaces the one on screen. It stands clear of the controls of the windows below it: at its usual height where
/// that leaves them free, else at the nearest height that does.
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
  /// True once the windows below have stood still for it.
  bool StandClearOfControls();

  Ref<Text> m_textTips;
  Ref<Box> m_toast;
  /// Where the layout puts the toast.
  Vec2 m_usualPosition{};
  Ref<Node> m_icon;
  bool m_showing = false;
  bool m_placed = true;
  float m_duration = 0;
  std::string m_content;
};

}  // namespace lh
