#include "home/story/ui_choose_route.h"

#include "framework/localization/localization_manager.h"
#include "framework/util/app_extensions.h"
#include "home/story/story_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/layout.h"
#include "platform/ui/text.h"

namespace lh {

void UIChooseRoute::OnCreate() {
  content = Find<Node>("Content");
  buttonRoute = Find<Button>("ButtonRoute");
  AppExtensions::SetActive(buttonRoute, false);
}

void UIChooseRoute::OnHideOver() {
  if (const Action chosen = std::exchange(onChooseRoute, nullptr)) {
    chosen();
  }
}

void UIChooseRoute::SetRoute(const std::vector<FsmChooseRouteStart::Route>& routes, Action action) {
  onChooseRoute = std::move(action);
  ArrangeFor(routes.size());
  AppExtensions::DestroyChildren(content);
  for (size_t index = 0; index < routes.size(); ++index) {
    AddRoute(static_cast<int>(index), routes[index]);
  }
}

void UIChooseRoute::ArrangeFor(size_t count) {
  const Ref<Grid> grid = content->Get<Grid>();
  const bool twoColumns = count > kMostInOneColumn;
  grid->SetCellSize(twoColumns ? kHalfCell : kWideCell);
  grid->SetColumns(twoColumns ? 2 : 1);
}

void UIChooseRoute::AddRoute(int index, const FsmChooseRouteStart::Route& route) {
  const Ref<Node> copy = buttonRoute->GetNode()->Clone(content);
  copy->SetActive(true);
  AddClickEvent(copy->Get<Button>(), Callback(this, [this, index] { Choose(index); }));
  if (const Ref<Text> label = copy->GetBelow<Text>()) {
    label->SetText(LocalizationManager::GetLocalizationStr(route.content));
  }
}

/// The story goes on once the window has hidden.
void UIChooseRoute::Choose(int index) {
  if (StoryManager::Instance) {
    StoryManager::Instance->SetChooseRoute(index);
  }
  Hide(true);
}

}  // namespace lh
