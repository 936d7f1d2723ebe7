#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

class Button;

/// How the champion league works. It lies over the league's board, which comes back when it closes.
class UIChampionHelp final : public UIWindow {
 protected:
  void OnCreate() override;
  void OnPreShow() override;
  void OnBackKey() override;

 private:
  Ref<Button> buttonClose;
};

}  // namespace lh
