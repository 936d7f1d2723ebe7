// The piggy bank as the rest of the game meets it.

#include <string>

#include "events/piggy_bank/piggy_bank_manager.h"
#include "events/piggy_bank/ui_piggy_bank.h"
#include "events/piggy_bank/ui_piggy_buy.h"
#include "events/piggy_bank/ui_piggy_game.h"
#include "events/piggy_bank/ui_piggy_info.h"
#include "events/piggy_bank/ui_piggy_upgrade.h"
#include "framework/ui/window_types.h"
#include "home/map_pop_manager.h"
#include "level/level_windows.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/data/db.h"
#include "shell/data/local_user.h"
#include "shell/features/live_event.h"
#include "shell/game_pop_manager.h"

namespace lh {

void MapPopManager::PopPiggyBank() {
  const Ref<PiggyBankManager> piggy = PiggyBankManager::instance;
  if (!IsOn(piggy)) {
    return;
  }
  if (DB::GetInt("PopedPiggy", 0) == 0) {
    DB::SetInt("PopedPiggy", 1);
    SetPopWindowInMap<UIPiggyBank>(3, true, false);
    return;
  }
  const std::string fullKey = "PopedFullTip" + std::to_string(LocalUser::Current().PiggyLevel);
  if (DB::GetInt(fullKey, 0) == 0 && piggy->Full()) {
    SetPopWindowInMap<UIPiggyBank>(3, true, false);
    DB::SetInt(fullKey, 1);
  }
}

namespace {

/// In the after-level pop-up slots, after the chest's.
constexpr int kPiggyWindowOrder = 2;

/// A won level drops gems into the piggy, which shows them before the won window.
void QueuePiggyWindow(const LevelFacts&) {
  if (!IsOn(PiggyBankManager::instance)) {
    return;
  }
  PiggyBankManager::instance->SetPiggyPassStage(LocalUser::Current().PiggyPassStage + 1);
  if (const Ref<UIPiggyGame> window = LevelWindows::Get<UIPiggyGame>()) {
    GamePopManager::SetPopWindowOnGameEnd(window, kPiggyWindowOrder);
  }
}

}  // namespace

/// Its button on the home's panel, beside this file.
LiveEvent::HomeButton PiggyBankHomeButton();

LiveEvent PiggyBankEvent() {
  return {.name = "piggy_bank",
          .switchKey = "PiggyBank",
          .switchDefault = true,
          .bundles = {{130, "ui/ui_piggybank", [] { return IsOn(PiggyBankManager::instance); }}},
          .windows = [] { WindowTypes::Register<UIPiggyBank, UIPiggyBuy, UIPiggyGame, UIPiggyInfo, UIPiggyUpgrade>(); },
          .makeWithEvents = {90, [](LumenhalleApp& app) { app.Own<PiggyBankManager>(); }},
          .onHomeEnter = {110, [] { PiggyBankManager::instance->DetectActive(); }},
          .afterLevel = {40, &MapPopManager::PopPiggyBank},
          .afterWin = {20, QueuePiggyWindow},
          .homeButton = PiggyBankHomeButton()};
}

}  // namespace lh
