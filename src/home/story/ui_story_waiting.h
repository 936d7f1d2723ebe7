#pragma once

#include <string>

#include "framework/ui/ui_window.h"

namespace lh {

class ClipPlayer;
class Text;

/// Holds a story for a while: darkened with a caption, or without darkening, closing itself.
class UIStoryWaiting final : public UIWindow {
 public:
  void StartWaitWithContent(const std::string& content, float duration, Action finish);
  void StartWaitWithDuration(float duration, Action finish);

 private:
  void OnCreate() override;
  void OnPreShow() override;
  void OnPreHide() override;
  void OnHideOver() override;

  Ref<Text> textContent;
  Ref<Node> darkContent;
  Ref<ClipPlayer> animation;
};

}  // namespace lh
