#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

class Image;
class Text;

/// Congratulates the player once every room is decorated, and leads on to the next level while any is left.
class UINextRoom final : public UIWindow {
 protected:
  void OnCreate() override;
  void OnPreShow() override;
  void OnBackKey() override;

 private:
  void Go();

  Ref<Button> btnClose;
  Ref<Button> btnGo;
  Ref<Image> m_roomImage;
  Ref<Text> title;
  Ref<Text> tipText;
};

}  // namespace lh
