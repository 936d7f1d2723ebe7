// The teams' entry into the home, which they share with the live events.

#include "framework/ui/window_types.h"
#include "home/map_pop_manager.h"
#include "shell/features/live_event.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "teams/rank/team_rank_config.h"
#include "teams/rank/team_rank_manager.h"
#include "teams/team_config.h"
#include "teams/team_manager.h"
#include "teams/windows/ui_team_about.h"
#include "teams/windows/ui_team_dialog.h"
#include "teams/windows/ui_team_edit.h"
#include "teams/windows/ui_team_help.h"
#include "teams/windows/ui_team_info.h"
#include "teams/windows/ui_team_list.h"
#include "teams/windows/ui_team_lives.h"
#include "teams/windows/ui_team_logo.h"
#include "teams/windows/ui_team_search.h"

namespace lh {

// Shows nothing unless the teams are active, the player is online and logged in, has no team id,
// and every data set has been checked. A visit to the home while answers are still on their way
// therefore passes without the window.
void MapPopManager::PopTeamWindow() {
  if (TeamManager::Instance && TeamManager::Instance->NeedPopTeam()) {
    SetPopWindowInMap<UITeamHelp>(5, true, false);
  }
}

namespace {

// Has to run before PrepareTeams: TeamManager's InitData and RequestData both return at once while
// its active flag is unset.
void DetectTeams() {
  TeamManager::Instance->DetectActive();
  TeamRankManager::Instance->DetectActive();
}

// InitData comes first because TeamManager's RequestData does nothing until the pollers are made.
// On a repeated call InitData returns early, while RequestData asks again for whatever is due.
void PrepareTeams() {
  TeamManager::Instance->InitData();
  TeamManager::Instance->RequestData();
  TeamRankManager::Instance->InitData();
  TeamRankManager::Instance->RequestData();
}

}  // namespace

/// Its button on the home's panel, beside this file.
LiveEvent::HomeButton TeamsHomeButton();

// The bundle condition and the hooks read TeamManager::Instance when they are called, not while
// this description is built.
LiveEvent TeamsEvent() {
  return {.name = "teams",
          .switchKey = "Team",
          .switchDefault = true,
          .settings = {Recorded<teamConfig>(), Recorded<teamRankConfig>()},
          .bundles = {{90, "ui/ui_team", [] { return TeamManager::Instance->IsActive(); }}},
          .windows =
              [] {
                WindowTypes::Register<UITeamLives, UITeamHelp, UITeamList, UITeamSearch, UITeamInfo, UITeamDialog,
                                      UITeamAbout, UITeamEdit, UITeamLogo>();
              },
          .onHomeEnter = {140, DetectTeams},
          .onHomePrepare = {40, PrepareTeams},
          .onHomeVisit = {80, &MapPopManager::PopTeamWindow},
          .homeButton = TeamsHomeButton()};
}

}  // namespace lh
