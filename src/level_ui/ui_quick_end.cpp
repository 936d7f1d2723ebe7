/*
 * Ends the won level's bonus early through GameLogic, on a button press or, in an automatic test,
 * once the window is up.
 */
#include "level_ui/ui_quick_end.h"

#include "level/game_logic.h"
#include "shell/analytics/debug_switch.h"

namespace lh {
namespace {

void QuickEnd() {
  if (GameLogic::Instance) {
    GameLogic::Instance->QuickEnd();
  }
}

}  // namespace

void UIQuickEnd::OnCreate() {
  AddClickEvent("ButtonQuickEnd", [] { QuickEnd(); });
}

void UIQuickEnd::OnShowOver() {
  if (DebugSwitch::Instance && DebugSwitch::Instance->AutoTest) {
    QuickEnd();
  }
}

}  // namespace lh
