// The sailing streak as the rest of the game meets it.

#include "events/setting_sail/setting_sail_manager.h"
#include "events/setting_sail/setting_sail_setting.h"
#include "events/setting_sail/ui_setting_sail.h"
#include "framework/ui/window_types.h"
#include "home/map_pop_manager.h"
#include "level/game_logic.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/data/global_vars.h"
#include "shell/features/live_event.h"
#include "shell/settings/lumenhall_setting_data.h"

namespace lh {

void MapPopManager::PopSettingSail() {
  if (IsOn(SettingSailManager::instance) && !GlobalVars::SettingSailAlwaysOpen()) {
    SetPopWindowInMap<UISettingSail>(5, true, true);
  }
}

namespace {

void TellLevelEnd(bool won) {
  if (IsOn(SettingSailManager::instance)) {
    SettingSailManager::instance->OnGameEnd(won);
  }
}

/// The streak's boosters go onto the new board, one item per reward (the count is the event's, not the board's), and
/// the streak is put aside while the level runs.
void GiveBoosters() {
  const Ref<GameLogic> level = GameLogic::Instance;
  if (!IsOn(SettingSailManager::instance) || !level) {
    return;
  }
  SettingSailManager& sail = *SettingSailManager::instance;
  for (const CommonReward& reward : sail.GetReward()) {
    level->AddPrePlayingItem(reward.gameItem, PrePlayingItems::Type::SettingSail);
    sail.StatisticsItem(reward.gameItem);
  }
  sail.OnGameStart();
}

/// A league level neither raises the streak nor ends it: the streak that its start put aside comes back, so that the
/// next level still gets its boosters and a restart keeps the boat.
void KeepStreak() {
  if (IsOn(SettingSailManager::instance)) {
    SettingSailManager::instance->SetProgress(SettingSailManager::instance->TmpProgress);
  }
}

}  // namespace

/// Its button on the home's panel, and its card beside the level-start window's panel, beside this file.
LiveEvent::LevelStartCard SettingSailStageCard();
LiveEvent::HomeButton SettingSailHomeButton();

LiveEvent SettingSailEvent() {
  return {.name = "setting_sail",
          .switchKey = "SettingSail",
          .switchDefault = true,
          .settings = {Recorded<settingSailSetting>()},
          .bundles = {{60, "ui/ui_settingsail", [] { return IsOn(SettingSailManager::instance); }}},
          .windows = [] { WindowTypes::Register<UISettingSail>(); },
          .makeWithEvents = {110, [](LumenhalleApp& app) { app.Own<SettingSailManager>(); }},
          .onHomeEnter = {70, [] { SettingSailManager::instance->DetectActive(); }},
          .onHomeVisit = {40, &MapPopManager::PopSettingSail},
          .onPreLevelItems = {10, GiveBoosters},
          .onNormalWin = {10, [](const LevelFacts&) { TellLevelEnd(true); }},
          .onLeagueWin = {40, [](const LevelFacts&) { KeepStreak(); }},
          .onLoss = {20, [](const LevelFacts&) { TellLevelEnd(false); }},
          .levelStartCard = SettingSailStageCard(),
          .homeButton = SettingSailHomeButton()};
}

}  // namespace lh
