#pragma once

#include <string>

#include "framework/ui/ui_window.h"

namespace lh {

/// Holds a story for a while: darkened with a caption, or without darkening, closing itself.
class UIStoryWaiting final : public UIWindow {
 public:
  void StartWaitWithContent(const std::string& content, float duration, Action finish);
  void StartWaitWithDuration(float duration, Action finish);
};

}  // namespace lh
