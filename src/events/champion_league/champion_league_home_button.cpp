// The league's button on the home's panel: it stands for the start button while the league runs.

#include <string>

#include "events/champion_league/champion_league_manager.h"
#include "events/champion_league/ui_champion_league.h"
#include "home_ui/hud_button_kit.h"
#include "shell/features/live_event.h"

namespace lh {
namespace {

using namespace hud;

// Filled by FindChampionLeague and read by RefreshChampionLeague, so the find step has to come
// first.
Ref<Button> button;
Ref<Text> levelText;

void FindChampionLeague() {
  button = FindOnPanel<Button>("ButtonLeague");
  HudManager::AddClickEvent(button, [] { CurrentState().UI.Pop<UIChampionLeague>(); });
  levelText = FindIn<Text>(NodeOf(button), "Text");
}

// Dereferences the manager without a test, so it must exist before the panel is refreshed.
void RefreshChampionLeague() {
  const ChampionLeagueManager& league = *ChampionLeagueManager::instance;
  const bool active = league.IsActive();
  // The two buttons get opposite states from one flag, so the panel shows either the start button
  // or the league's, not both.
  AppExtensions::SetActive(FindOnPanel<Button>("ButtonStart"), !active);
  AppExtensions::SetActive(button, active);
  if (active) {
    // Shows the league's own running number, not the number of the real level behind it.
    SetText(levelText, std::to_string(league.m_currentStage));
  }
}

}  // namespace

LiveEvent::HomeButton ChampionLeagueHomeButton() {
  return {.order = 90,
          .node = "ButtonLeague",
          .find = FindChampionLeague,
          .refresh = RefreshChampionLeague,
          .texts = {"UIChampionLeague_Title"}};
}

}  // namespace lh
