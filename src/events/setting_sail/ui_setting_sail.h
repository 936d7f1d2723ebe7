#pragma once

#include "framework/ui/ui_window.h"
#include "platform/core/ref.h"

namespace lh {

class Button;
class Node;
class Text;

/// The sailing voyage: the boat's three places and the boosters that each brings, the player's place in one edition,
/// and the week's time left unless the event runs every week. Play opens the next level; over the level start it
/// only goes back to it.
class UISettingSail final : public UIWindow {
 protected:
  void OnCreate() override;
  void OnPreShow() override;
  void OnUpdate() override;
  void OnPreHide() override;
  void OnHideOver() override;
  void OnBackKey() override;

 private:
  void Play();

  Ref<Button> playBtn;
  Ref<Button> closeBtn;
  Ref<Button> underBtn;
  Ref<Node> particle;
  Ref<Text> time;
};

}  // namespace lh
