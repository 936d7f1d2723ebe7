#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

class Button;

/// How wins give the pass its experience.
class UIBattlePassHelp final : public UIWindow {
 protected:
  void OnCreate() override;
  void OnPreShow() override;
  void OnBackKey() override;

 private:
  Ref<Button> btnClose;
  Ref<Button> underBtn;
};

}  // namespace lh
