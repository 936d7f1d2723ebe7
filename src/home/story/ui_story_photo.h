#pragma once

#include <string>

#include "framework/ui/ui_window.h"

namespace lh {

/// One picture of a story, just beneath its dialog.
class UIStoryPhoto final : public UIWindow {
 public:
  /// `action` runs once the window has shown.
  void ShowPhoto(const std::string& name, Action action);

 private:
  void OnCreate() override;

  Ref<Node> content;
};

}  // namespace lh
