// The festival as the rest of the game meets it.

#include "events/festival/festival_manager.h"
#include "events/festival/festival_setting.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/data/local_user.h"
#include "shell/features/live_event.h"
#include "shell/settings/lumenhall_setting_data.h"

namespace lh {
namespace {

constexpr const char* kCoinSource = "LevelUp";

/// The festival coins that a won level dropped, and those that its steps left paid.
void CreditCoins(const LevelFacts& level) {
  if (level.festivalOpen && FestivalManager::instance) {
    LocalUser::Current().AddFestivalCoin(level.festivalCoins, FestivalManager::instance->CurrentFestivalStr(),
                                         kCoinSource);
  }
}

/// Its coins drop in a level while the festival's chapter still asks for more of them.
void SayWhetherCoinsDrop(LevelStart& level) {
  level.festivalOpen = FestivalManager::instance && !FestivalManager::instance->CoinEnough();
}

}  // namespace

/// Its button on the home's panel, beside this file.
LiveEvent::HomeButton FestivalHomeButton();

LiveEvent FestivalEvent() {
  return {.name = "festival",
          .switchKey = "Festival",
          .switchDefault = true,
          .settings = {Recorded<festivalSetting>()},
          .makeWithPlayer = {20, [](LumenhalleApp& app) { app.Own<FestivalManager>(); }},
          .onHomeEnter = {80, [] { FestivalManager::instance->DetectActive(); }},
          .onLevelStart = {40, SayWhetherCoinsDrop},
          .onWinCredited = {10, CreditCoins},
          .homeButton = FestivalHomeButton()};
}

}  // namespace lh
