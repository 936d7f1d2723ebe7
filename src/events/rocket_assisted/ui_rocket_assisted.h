#pragma once

#include "framework/ui/ui_window.h"
#include "platform/core/ref.h"

namespace lh {

class Button;
class Text;

/// The rocket event's streak, the rockets that each step of it brings, and the week's time left. Play opens the next
/// level; over the level-start window it only goes back to it.
class UIRocketAssisted final : public UIWindow {
 protected:
  void OnCreate() override;
  void OnPreShow() override;
  void OnUpdate() override;
  void OnHideOver() override;
  void OnBackKey() override;

 private:
  void Play();

  Ref<Button> playBtn;
  Ref<Button> closeBtn;
  Ref<Button> underBtn;
  Ref<Text> time;
};

}  // namespace lh
