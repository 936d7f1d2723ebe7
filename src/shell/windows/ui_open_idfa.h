#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

class Image;
class Text;

/// Shows where to allow tracking for advertisements, on phones that ask for it. A tap anywhere hides it.
class UIOpenIDFA final : public UIWindow {
 public:
  void ShowTips() { Show(true); }
  void HideTips() { Hide(true); }

 private:
  void OnCreate() override;
  void OnPreShow() override;

  Ref<Image> m_imageIcon;
  Ref<Text> m_textTips;
};

}  // namespace lh
