#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

class Button;

/// A season has ended: its button shows the rewards that the player had reached and not taken.
class UIBattlePassEnd final : public UIWindow {
 protected:
  void OnCreate() override;
  void OnBackKey() override;

 private:
  Ref<Button> btnCollect;
};

}  // namespace lh
