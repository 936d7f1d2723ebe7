// The battle pass as the rest of the game meets it.

#include <utility>

#include "events/battle_pass/battle_pass_config.h"
#include "events/battle_pass/battle_pass_exp_config.h"
#include "events/battle_pass/battle_pass_manager.h"
#include "events/battle_pass/ui_battle_pass.h"
#include "events/battle_pass/ui_battle_pass_end.h"
#include "events/battle_pass/ui_battle_pass_help.h"
#include "events/battle_pass/ui_battle_pass_info.h"
#include "events/battle_pass/ui_battle_pass_ticket.h"
#include "framework/ui/window_types.h"
#include "home/map_pop_manager.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/data/db.h"
#include "shell/features/live_event.h"
#include "shell/settings/lumenhall_setting_data.h"

namespace lh {

void MapPopManager::PopBattlePass() {
  BattlePassManager* pass = BattlePassManager::instance.Get();
  if (!IsOn(BattlePassManager::instance)) {
    return;
  }
  const BattlePassData& record = pass->CurrentData();
  // Reads and clears the flag in one step, so the level-up window is asked for once, however many
  // levels were gained since the last visit. It goes before the invitation below.
  if (std::exchange(pass->LevelUp, false)) {
    // The invitation is for an untouched record only, at level 1 with no experience, and the
    // stored key limits it to one time.
    SetPopWindowInMap<UIBattlePass>(2, false, false, [](UIBattlePass& window) { window.SetLevelUpEffect(); });
  } else if (record.level == 1 && record.exp == 0 && DB::GetInt("PopBattlePass") == 0) {
    // Stored before the window is asked for, so the invitation does not come again even if the
    // window is never shown.
    DB::SetInt("PopBattlePass", 1);
    SetPopWindowInMap<UIBattlePass>(2, false, false);
  }
}

void MapPopManager::PopBattlePassEnd() {
  SetPopWindowInMap<UIBattlePassEnd>(1, false, true);
}

namespace {

// Serves both normal and league wins. The level's facts are not used, so how a level was won makes
// no difference here, and a finished pass gains nothing more.
void GainExperience(const LevelFacts&) {
  if (IsOn(BattlePassManager::instance) && !BattlePassManager::instance->FinishPass()) {
    BattlePassManager::instance->OnGameWin();
  }
}

}  // namespace

/// Its button on the home's panel, beside this file.
LiveEvent::HomeButton BattlePassHomeButton();

// The callbacks look the manager up when they run, not when this record is built. Those for
// managers made, home entered and home loaded use it without a test, so makeWithEvents must have
// created it by then.
LiveEvent BattlePassEvent() {
  // Designated initialisers must keep the order in which LiveEvent declares its members, or this
  // does not compile.
  return {.name = "battle_pass",
          .switchKey = "BattlePass",
          .switchDefault = true,
          .settings = {Recorded<battlePassDefaultConfig>(), Recorded<battlePassDefaultExpConfig>()},
          .bundles = {{140, "ui/ui_battlepass", [] { return IsOn(BattlePassManager::instance); }}},
          .windows =
              [] {
                WindowTypes::Register<UIBattlePass, UIBattlePassEnd, UIBattlePassHelp, UIBattlePassInfo,
                                      UIBattlePassTicket>();
              },
          .makeWithEvents = {130, [](LumenhalleApp& app) { app.Own<BattlePassManager>(); }},
          .onManagersMade = {10, [] { BattlePassManager::instance->InitData(); }},
          .onHomeEnter = {100, [] { BattlePassManager::instance->DetectActive(); }},
          .onHomeLoaded = {10, [] { BattlePassManager::instance->TryGetLosedReward(); }},
          .afterLevel = {30, &MapPopManager::PopBattlePass},
          .onNormalWin = {30, GainExperience},
          .onLeagueWin = {20, GainExperience},
          .homeButton = BattlePassHomeButton()};
}

}  // namespace lh
