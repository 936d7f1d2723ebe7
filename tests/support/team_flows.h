#pragma once

// Lines of the driver that bring a player to the team windows, for tests that play them in the real game.

/// Teams on, and off the events whose windows would come before the team's. The player, Alice, has seen the opening
/// stories, and the teams' introduction leads from the home to the list of teams.
#define LH_TEAMS_FROM_THE_HOME(level)                                                                           \
  "flag CloudSwitchTeam 1", "flag CloudSwitchStageRace 0", "flag CloudSwitchChampionLeague 0",                  \
      "flag CloudSwitchDesignQuest 0", "flag CloudSwitchLevelTreasure 0", "flag CloudSwitchSettingSail 0",      \
      "flag CloudSwitchEndlessReward 0", "set FinishedFtue \"1,2,3,4,5,10,20,30\"", "set AvailabeStage " level, \
      "set UserMoney 500", "set DisplayName \"Alice\"", "set PlayedStories \"Start\\nRoom_Unlock_1\"", "boot",  \
      "tap UILogin/ButtonPlay", "await UITeamHelp", "run 2", "tap UITeamHelp/UnderBtn", "await UITeamList", "run 3"

/// From the list of teams: founds an open team and, twenty minutes later, when two stand-ins of the backend have
/// joined it, opens its members.
#define LH_LEADER_WITH_MATES                                                                                       \
  "tap UITeamList/ButtonCreate", "run 1", "tap UITeamList/CreateView/InputName", "type Lantern Crew",              \
      "tap UITeamList/CreateView/ButtonCreateTeam", "await UITeamDialog", "run 3", "tap UITeamDialog/ButtonClose", \
      "run 1", "clock 1300", "run 2", "tap HUD/ButtonTeam", "await UITeamDialog", "run 3",                         \
      "tap UITeamDialog/ButtonMembers", "run 3"

/// From the search with "Honey Bakers" typed in: searches, opens the team found and joins it, and waits in its window.
#define LH_JOIN_HONEY_BAKERS                                                                                     \
  "tap UITeamSearch/ButtonSearch", "run 2", "tap UITeamSearch/TeamListView/Content/Row/ButtonView",              \
      "await UITeamInfo", "run 3", "tap UITeamInfo/TeamInfoView/ButtonJoinTeam", "run 4", "tap UINewItem/Board", \
      "await UITeamDialog", "run 3"
