// The rocket's streak as the rest of the game meets it.

#include "events/rocket_assisted/rocket_assisted_manager.h"
#include "events/rocket_assisted/rocket_assisted_setting.h"
#include "events/rocket_assisted/ui_rocket_assisted.h"
#include "framework/ui/window_types.h"
#include "level/game_logic.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/features/live_event.h"
#include "shell/settings/lumenhall_setting_data.h"

namespace lh {
namespace {

void TellLevelEnd(bool won) {
  if (IsOn(RocketAssistedManager::instance)) {
    RocketAssistedManager::instance->OnGameEnd(won);
  }
}

/// The streak's boosters go onto the new board, each as often as its reward counts, and the streak is put aside while
/// the level runs.
void GiveBoosters() {
  const Ref<GameLogic> level = GameLogic::Instance;
  if (!IsOn(RocketAssistedManager::instance) || !level) {
    return;
  }
  RocketAssistedManager& rocket = *RocketAssistedManager::instance;
  for (const CommonReward& reward : rocket.GetReward()) {
    for (int i = 0; i < reward.count; ++i) {
      level->AddPrePlayingItem(reward.gameItem, PrePlayingItems::Type::RocketAssisted);
      rocket.StatisticsItem(reward.gameItem);
    }
  }
  rocket.OnGameStart();
}

/// A league level neither raises the streak nor ends it: the streak that its start put aside comes back.
void KeepStreak() {
  if (IsOn(RocketAssistedManager::instance)) {
    RocketAssistedManager::instance->SetProgress(RocketAssistedManager::instance->TmpProgress);
  }
}

/// The offer of more steps shows no rocket tip.
void HideTip() {
  if (RocketAssistedManager::instance) {
    RocketAssistedManager::instance->ShowTipOnUI = false;
  }
}

}  // namespace

/// Its button on the home's panel, and its card beside the level-start window's panel, beside this file.
LiveEvent::LevelStartCard RocketAssistedStageCard();
LiveEvent::HomeButton RocketAssistedHomeButton();

LiveEvent RocketAssistedEvent() {
  return {.name = "rocket_assisted",
          .switchKey = "RocketAssisted",
          .switchDefault = true,
          .settings = {Recorded<rocketAssistedSetting>()},
          .bundles = {{160, "ui/ui_rocketassisted", [] { return IsOn(RocketAssistedManager::instance); }}},
          .windows = [] { WindowTypes::Register<UIRocketAssisted>(); },
          .makeWithEvents = {100, [](LumenhalleApp& app) { app.Own<RocketAssistedManager>(); }},
          .onHomeEnter = {60, [] { RocketAssistedManager::instance->DetectActive(); }},
          .onPreLevelItems = {20, GiveBoosters},
          .onNormalWin = {20, [](const LevelFacts&) { TellLevelEnd(true); }},
          .onLeagueWin = {30, [](const LevelFacts&) { KeepStreak(); }},
          .onOutOfMoves = {10, [](const LevelFacts&) { HideTip(); }},
          .onLoss = {30, [](const LevelFacts&) { TellLevelEnd(false); }},
          .levelStartCard = RocketAssistedStageCard(),
          .homeButton = RocketAssistedHomeButton()};
}

}  // namespace lh
