#pragma once

#include "framework/ui/ui_window.h"
#include "platform/core/ref.h"

namespace lh {

class Button;

/// How the piggy bank fills and opens. A tap anywhere closes it.
class UIPiggyInfo final : public UIWindow {
 protected:
  void OnCreate() override;
  void OnPreShow() override;
  void OnBackKey() override;

 private:
  Ref<Button> m_underBtn;
  Ref<Node> m_continueObj;
};

}  // namespace lh
