#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

class Button;

/// Tells the player that the champion league is open; its button leads to the league's board.
class UIChampionTips final : public UIWindow {
 protected:
  void OnCreate() override;
  void OnPreShow() override;
  void OnPreHide() override;
  void OnBackKey() override;

 private:
  Ref<Button> m_buttonClose;
  Ref<Button> m_buttonPlay;
  Ref<Node> m_effect;
};

}  // namespace lh
