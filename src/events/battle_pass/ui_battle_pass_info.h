#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

class Button;

/// What the pass gives, and how its two tracks work.
class UIBattlePassInfo final : public UIWindow {
 protected:
  void OnCreate() override;
  void OnPreShow() override;
  void OnBackKey() override;

 private:
  Ref<Button> m_underBtn;
  Ref<Node> m_continueObj;
};

}  // namespace lh
