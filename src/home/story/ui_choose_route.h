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

 private:
  /// Up to this many choices stand in one column of wide buttons; more in two columns of half their size.
  static constexpr size_t kMostInOneColumn = 5;
  static constexpr Vec2 kWideCell{850, 132};
  static constexpr Vec2 kHalfCell{425, 66};

  void OnCreate() override;
  void OnHideOver() override;
  void ArrangeFor(size_t count);
  void AddRoute(int index, const FsmChooseRouteStart::Route& route);
  void Choose(int index);

  Ref<Node> content;
  Ref<Button> buttonRoute;
  Action onChooseRoute;
};

}  // namespace lh
