#pragma once

#include "framework/ui/ui_window.h"
#include "platform/core/ref.h"

namespace lh {

class Button;
class Image;

/// After a purchase: the piggy that was bought beside the bigger one that takes its place. A tap goes on to the bank.
class UIPiggyUpgrade final : public UIWindow {
 protected:
  void OnCreate() override;
  void OnPreShow() override;
  void OnBackKey() override;

 private:
  Ref<Image> m_mainImg;
  Ref<Image> m_subImg;
  Ref<Button> m_underBtn;
};

}  // namespace lh
