// The lucky wheel's button on the home's panel, with its dot while a spin is free.

#include "events/lucky_draw/lucky_draw_manager.h"
#include "events/lucky_draw/ui_lucky_draw.h"
#include "home_ui/hud_button_kit.h"
#include "shell/analytics/fire_base_dimension.h"
#include "shell/analytics/ga.h"
#include "shell/features/live_event.h"
#include "shell/remind_dot_manager.h"

namespace lh {
namespace {

using namespace hud;

// Both are filled by FindLuckyDraw and read by RefreshLuckyDraw, so the find step has to run
// before the first refresh.
Ref<Button> button;
Ref<Node> dot;

// Opens the wheel whether or not an ad is ready, since gems can pay for a spin too.
void OpenLuckyDraw() {
  GA::LogEvent("spin:click");
  FireBaseDimension::LogEvent("spin_click");
  CurrentState().UI.Pop<UILuckyDraw>();
}

void FindLuckyDraw() {
  button = FindHiddenButton("LuckyDrawBt", OpenLuckyDraw);
  dot = HudManager::Find("LuckyDrawDot");
}

// The button follows the manager's active state, which is worked out at home entry. The dot is
// hidden when there is no dot manager to ask.
void RefreshLuckyDraw() {
  AppExtensions::SetActive(button, LuckyDrawManager::instance->IsActive());
  const Ref<RemindDotManager> dots = RemindDotManager::Instance();
  AppExtensions::SetActive(dot, dots && dots->LuckyDrawDotActive());
}

}  // namespace

LiveEvent::HomeButton LuckyDrawHomeButton() {
  return {.order = 20,
          .node = "LuckyDrawBt",
          .column = HomeColumn::Left,
          .find = FindLuckyDraw,
          .refresh = RefreshLuckyDraw,
          .texts = {"UILuckyDraw_Title"}};
}

}  // namespace lh
