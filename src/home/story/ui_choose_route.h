#pragma once

#include <vector>

#include "framework/ui/ui_window.h"
#include "home/story/story_types.h"

namespace lh {

/// The choices of a story: a button each; the one chosen is told to the story player, and the window hides.
class UIChooseRoute final : public UIWindow {
 public:
  /// `action` runs once the window has hidden after a choice.
  void SetRoute(const std::vector<FsmChooseRouteStart::Route>& routes, Action action);
};

}  // namespace lh
