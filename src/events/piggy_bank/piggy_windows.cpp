/*
 * Small helpers that the piggy bank windows share. They keep no state of their own: the player's
 * level and the running state are read anew at each call, so a caller sees a level change at once.
 */
#include "events/piggy_bank/piggy_windows.h"

#include "events/piggy_bank/piggy_bank_manager.h"
#include "framework/app/app.h"
#include "framework/app/state.h"
#include "level_ui/ui_add_step.h"
#include "platform/ui/text.h"
#include "resources/agile_manager/agile_manager.h"
#include "shell/data/global_vars.h"
#include "shell/data/local_user.h"

namespace lh::piggy_windows {

int CurrentMax() {
  const int level = LocalUser::Current().PiggyLevel;
  // The level indexes the capacity table, so it is checked first; a level equal to kPiggies
  // already gives 0.
  if (level < 0 || level >= PiggyBankManager::kPiggies) {
    return 0;
  }
  return PiggyBankManager::maxReward()[level];
}

bool InLevel() {
  return GlobalVars::IsInLevel();
}

void CloseToExtraSteps() {
  StateUI& ui = App::Instance->CurentState()->UI;
  if (InLevel()) {
    ui.Pop<UIAddStep>();
    return;
  }
  ui.ClosePop();
}

void PlayContinueLine(Ref<Node> line) {
  if (line) {
    AgileManager::Mode2("UIGameWin_TextAlpha", line).Play();
  }
}

void SetText(const Ref<Text>& text, const std::string& value) {
  if (text) {
    text->SetText(value);
  }
}

}  // namespace lh::piggy_windows
