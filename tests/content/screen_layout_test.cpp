// Every window and board of the home, a level, the level list and the shop, opened in the real game at three shapes of
// screen, the level list and the shop in every language, as a player would see them: nothing of a window may cover its
// own words or pictures, lie partly off the screen, or lie under the home's counters, and every word stands out from
// what is drawn behind it.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "content/game_at_shape.h"
#include "drive/commands.h"
#include "drive/run.h"
#include "events/battle_pass/battle_pass_manager.h"
#include "framework/ui/ui_window_manager.h"
#include "home_ui/hud_manager.h"
#include "platform/render/particles.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/ui/box.h"
#include "support/screen_faults.h"
#include "support/team_flows.h"

namespace lh {
namespace {

/// A line of a flow that looks at the screen instead of playing a command.
constexpr std::string_view kLook = "look";

/// Opens one of a new piece's price board, its style board, and goes on.
#define LH_PIECE(n) "tap BtnObj" #n "/Btn", "run 1", "look", "tap UnlockBoard", "run 1", "look", "tap OkBtn", "run 3"

/// Taps on through a milestone's reward window, once its box has flown.
#define LH_MILESTONE "await UINewItem", "run 1", "tap UINewItem/Board", "run 2"

/// Wins level 12, back in the home of a new player's first run, where the first-day gift comes by itself.
#define LH_FIRST_DAY_GIFT \
  "level 12", "play on", "await UIGameWin", "run 1.5", "tap UIGameWin/ContinueBtn", "await UIFirstDayGift"

/// The decorated room, each price board of its first room, and the home's windows.
constexpr std::string_view kHome[] = {
    "set FinishedFtue \"1,2,3,4,5,10,20,30\"",
    "set UserCoin 100000",
    "boot",
    "tap UILogin/ButtonPlay",
    "await MapState",
    "run 3",
    "tap UIStoryDialog/SkipBtn",
    "run 4",
    "look",
    LH_PIECE(1),
    LH_PIECE(2),
    "tap UIStoryDialog/SkipBtn",
    "await UINewItem",
    "run 1",
    "look",
    "tap UINewItem/Board",
    "run 2",
    LH_PIECE(3),
    "tap UIStoryDialog/SkipBtn",
    "run 6",
    LH_PIECE(4),
    LH_MILESTONE,
    LH_PIECE(5),
    LH_PIECE(6),
    LH_MILESTONE,
    "run 6",
    "tap UIStoryDialog/SkipBtn",
    "await UIMyHome",
    "run 1",
    "look",
    "tap UIMyHome/RoomObj1/BtnGo",
    "run 6",
    LH_PIECE(1),
    LH_MILESTONE,
    LH_PIECE(2),
    "tap HUD/SettingBt",
    "await UISetting",
    "run 1",
    "look",
    "key back",
    "run 1",
    "tap HUD/ButtonHeart",
    "await UIGetMoreHeart",
    "run 1",
    "look",
    "key back",
    "run 1",
    "tap HUD/ButtonStart",
    "await UIStage",
    "run 1",
    "look",
    "key back",
    "run 1",
    "pop UINotEnoughCoins",
    "run 1.5",
    "look",
};

/// A level's panels and each window that a level shows.
constexpr std::string_view kLevel[] = {
    "flag CloudSwitchEndlessReward 0",
    "set FinishedFtue \"1,2,3,4,5,10,20,30\"",
    "set UserItemData {\"m_normalItems\": []}",
    "set AvailabeStage 20",
    "level 1",
    "run 1",
    "look",
    "tap UIGameRight/InGameItem3",
    "await UIBuyItem",
    "run 1",
    "look",
    "pop UIStageTarget",
    "run 1.5",
    "look",
    "pop UIGiveUp",
    "run 1.5",
    "look",
    "pop UIStepLimit",
    "run 1.5",
    "look",
    "pop UIAddStep",
    "run 1.5",
    "look",
    "pop UIGameWin",
    "run 3",
    "look",
};

/// The first win of a new player, with its offer to double the coins.
constexpr std::string_view kFirstWin[] = {
    "set FinishedFtue \"1,2,3,4,5,10,20,30\"",
    "level 1",
    "swap 6 4 6 5",
    "play on",
    "await UIGameWin",
    "run 4",
    "look",
    "tap UIGameWin/NextBtn",
    "run 1.5",
    "look",
};

/// The endless chain as it pops up in the decorated home, with its refusal of a later link's claim over it, and with
/// an ad link on top after two free claims.
constexpr std::string_view kEndless[] = {
    // The team introduction would come first.
    "flag CloudSwitchTeam 0",
    "flag CloudSwitchLevelTreasure 0",
    "flag CloudSwitchDesignQuest 0",
    "flag CloudSwitchStageRace 0",
    "flag CloudSwitchSettingSail 0",
    "set FinishedFtue \"1,2,3,4,5,10,20,30\"",
    "set PlayedStories \"Start\\nRoom_Unlock_1\\nFurniture_1_2\\nFurniture_1_3\\nFurniture_1_3S\"",
    "set AvailabeStage 30",
    "boot",
    "tap UILogin/ButtonPlay",
    "await UIEndlessRewards",
    "run 1",
    "look",
    "tap UIEndlessRewards/Item2/ButtonClaim",
    "run 0.6",
    "look",
    "tap UIEndlessRewards/Item1/ButtonClaim",
    "await UINewItem",
    "run 1",
    "tap UINewItem/Board",
    "run 2",
    "look",
};

/// The shop's first page, its list with the club's row and the club's window that the row opens, and the first-day
/// gift.
constexpr std::string_view kShop[] = {
    "flag CloudSwitchMenuMode_Android 1",
    "flag CloudSwitchLevelTreasure 0",
    "flag CloudSwitchAds 0",
    "flag CloudSwitchSubscription 1",
    "set FinishedFtue \"1,2,3,4,5,10,20,30\"",
    "set AvailabeStage 12",
    "boot",
    "tap UILogin/ButtonPlay",
    "await UIMenuMode",
    "run 1",
    "tap HUD/ButtonMoney",
    "await UIShop",
    "run 1.5",
    "look",
    "tap UIShop/ExtraBtn",
    "run 1",
    "look",
    "tap UIShop/PackItem13/BuyBtn",
    "await UISubscription",
    "run 1.5",
    "look",
    "key back",
    "run 1",
    "key back",
    "run 1",
    LH_FIRST_DAY_GIFT,
    "run 1",
    "look",
};

/// The team windows with a full chat: the chat at both ends with a refused request's toast over it and the next
/// request's countdown, a line that did not go marked as not sent, a leader's actions open on a member, the members
/// with the player's own row scrolled into sight, the team's lives, the creation form, and the search with its toast;
/// last the hearts window of a member short of a life, which offers the team beside the gems while ads are off.
constexpr std::string_view kTeams[] = {
    "flag CloudSwitchAds 0",
    "flag HeartRecoverCD 100000",
    R"(set CountDownString {"values": [{"key": "GetHeartTime", "endTime": 639054968000000000, "type": 0}, )"
    R"({"key": "GetFullHeartTime", "endTime": 639054968000000000, "type": 0}]})",
    LH_TEAMS_FROM_THE_HOME("120"),
    "tap UITeamList/ButtonCreate",
    "run 1",
    "tap UITeamList/CreateView/ButtonTypeRight",
    "run 1",
    "look",
    "tap UITeamList/ButtonSearch",
    "await UITeamSearch",
    "tap UITeamSearch/InputSearch",
    "type Nobody Here",
    "tap UITeamSearch/ButtonSearch",
    "run 0.6",
    "look",
    "run 2",
    "tap UITeamSearch/InputSearch",
    "key backspace 11",
    "type Honey Bakers",
    LH_JOIN_HONEY_BAKERS,
    "tap UITeamDialog/MessageView/ButtonRequestLives",
    "run 2",
    "tap UITeamDialog/MessageView/InputMessage",
    "type Who wants to play the new levels tonight? I am stuck at the crates.",
    "key enter",
    "run 2",
    "look",
    "tap UITeamDialog/MessageView/ButtonRequestLives",
    "run 0.6",
    "look",
    "run 2",
    "slide UITeamDialog/MessageView/DialogListView 1",
    "run 1",
    "look",
    "net off",
    "run 5",
    "tap UITeamDialog/MessageView/InputMessage",
    "type See you all at the festival!",
    "key enter",
    "run 2",
    "look",
    "net on",
    "tap UITeamDialog/ButtonMembers",
    "run 3",
    "look",
    "tap UITeamDialog/ButtonClose",
    "run 1",
    "pop UITeamLives",
    "await UITeamLives",
    "run 3",
    "look",
    "key back",
    "run 1",
    "tap HUD/ButtonHeart",
    "await UIGetMoreHeart",
    "run 1.5",
    "look",
};

/// The members of a team whose leader is another player, the leader's tag on the leader's row.
constexpr std::string_view kTeamMembers[] = {
    LH_TEAMS_FROM_THE_HOME("120"),
    "tap UITeamList/ButtonSearch",
    "await UITeamSearch",
    "tap UITeamSearch/InputSearch",
    "type Honey Bakers",
    LH_JOIN_HONEY_BAKERS,
    "tap UITeamDialog/ButtonMembers",
    "run 3",
    "look",
};

/// A leader's actions open on a team mate.
constexpr std::string_view kTeamLeader[] = {
    LH_TEAMS_FROM_THE_HOME("30"),
    LH_LEADER_WITH_MATES,
    "tap UITeamDialog/MembersView/MemberListView/Content/Row",
    "run 1",
    "look",
};

/// The league's daily tip over its board, which it shows as it opens.
constexpr std::string_view kLeagueTip[] = {
    "flag CloudSwitchAds 0",
    "flag CloudSwitchVolatileGift 0",
    "flag CloudSwitchDailyReward 0",
    "flag CloudSwitchReturnReward 0",
    "flag CloudSwitchMenuMode_Android 1",
    "flag CloudSwitchChampionLeague 1",
    "set FinishedFtue \"1,2,3,4,5,10,20,30\"",
    "set AvailabeStage 60",
    "set FinishAllStage 1",
    "boot",
    "tap UILogin/ButtonPlay",
    "await UIMenuMode",
    "run 1",
    "pop UIChampionLeague",
    "run 1",
    "look",
};

/// The level list, without the offers and the events but the pass that would pop up over it.
#define LH_LEVEL_LIST_WITH_THE_PASS                                                                              \
  "flag CloudSwitchAds 0", "flag CloudSwitchVolatileGift 0", "flag CloudSwitchDailyReward 0",                    \
      "flag CloudSwitchReturnReward 0", "flag CloudSwitchMenuMode_Android 1", "flag CloudSwitchLevelTreasure 0", \
      "flag CloudSwitchDesignQuest 0"

/// The pass's window, its card beside the out-of-moves window, and the piggy bank.
constexpr std::string_view kPass[] = {
    LH_LEVEL_LIST_WITH_THE_PASS,
    "set FinishedFtue \"1,2,3,4,5,10,20,30\"",
    "set AvailabeStage 40",
    "set PiggyLevel 1",
    "boot",
    "tap UILogin/ButtonPlay",
    "await UIMenuMode",
    "run 1",
    "tap HUD/BattlePassBt",
    "await UIBattlePass",
    "run 1.5",
    "look",
    "key back",
    "run 1",
    "pop UIPiggyBank",
    "run 1.5",
    "look",
    "key back",
    "run 1",
    "level 30",
    "pop UIAddStep",
    "run 1.5",
    "look",
};

/// The day's design quests as the home pops them, and their small progress card.
constexpr std::string_view kQuests[] = {
    "flag CloudSwitchAds 0",
    "flag CloudSwitchVolatileGift 0",
    "flag CloudSwitchDailyReward 0",
    "flag CloudSwitchReturnReward 0",
    "flag CloudSwitchMenuMode_Android 1",
    "flag CloudSwitchDesignQuest 1",
    "flag CloudSwitchLevelTreasure 0",
    "flag CloudSwitchStageRace 0",
    "flag CloudSwitchSettingSail 0",
    "set FinishedFtue \"1,2,3,4,5,10,20,30\"",
    "set AvailabeStage 40",
    // The card is shown without a task that moved, so it shows the first one and says so in the log.
    "allow \"PreShow时m_taskIndex有错值:-1\"",
    "boot",
    "tap UILogin/ButtonPlay",
    "await UIDesignQuest",
    "run 1",
    "look",
    "tap UIDesignQuest/ButtonClose",
    "run 1",
    "pop UIQuestProgress",
    "run 2",
    "look",
};

/// Looks every tenth of a second, ten times.
#define LH_TENTHS                                                                                                   \
  "run 0.1", "look", "run 0.1", "look", "run 0.1", "look", "run 0.1", "look", "run 0.1", "look", "run 0.1", "look", \
      "run 0.1", "look", "run 0.1", "look", "run 0.1", "look", "run 0.1", "look"

/// A first-try win that raises the pass's level, up to the pass's window that shows the rise.
#define LH_PASS_LEVEL_UP                                                                                               \
  LH_LEVEL_LIST_WITH_THE_PASS, "flag CloudSwitchStageRace 0", "flag CloudSwitchSettingSail 0",                         \
      "set FinishedFtue \"1,2,3,4,5,10,20,30\"", "set AvailabeStage 32", "set PopBattlePass 1", "level 32", "play on", \
      "await UIGameWin", "run 1.5", "tap UIGameWin/ContinueBtn", "await UIBattlePass"

/// The pass's window as it shows the level that a first-try win raised, looked at frame by frame while the rise plays.
constexpr std::string_view kPassLevelUp[] = {
    LH_PASS_LEVEL_UP,
    LH_TENTHS,
    LH_TENTHS,
};

/// The same rise, looked at from the burst's start until its last confetti falls.
constexpr std::string_view kPassBurst[] = {
    LH_PASS_LEVEL_UP, "run 0.2", "look", "run 0.3", "look", "run 0.5", "look", "run 0.5", "look",
};

/// The pass's card beside the out-of-moves window.
constexpr std::string_view kPassCard[] = {
    "flag CloudSwitchAds 0",
    "flag CloudSwitchVolatileGift 0",
    "set FinishedFtue \"1,2,3,4,5,10,20,30\"",
    "set AvailabeStage 40",
    "level 30",
    "pop UIAddStep",
    "run 1.5",
    "look",
};

/// The house window of the first chapter, its first room open and its second being decorated.
constexpr std::string_view kHouse[] = {
    "set FinishedFtue \"1,2,3,4,5,10,20,30\"",
    "set AvailableRoom 2",
    "boot",
    "tap UILogin/ButtonPlay",
    "await MapState",
    "run 3",
    "pop UIMyHome",
    "await UIMyHome",
    "run 1",
    "look",
};

/// The hearts window of a player without a life, which offers gems and an ad.
constexpr std::string_view kHearts[] = {
    "flag CloudSwitchMenuMode_Android 1",
    "flag CloudSwitchTeam 0",
    "set FinishedFtue \"1,2,3,4,5,10,20,30\"",
    R"(set CountDownString {"values": [{"key": "GetHeartTime", "endTime": 639054486000000000, "type": 0}, )"
    R"({"key": "GetFullHeartTime", "endTime": 639054558000000000, "type": 0}]})",
    "boot",
    "tap UILogin/ButtonPlay",
    "await UIMenuMode",
    "run 2",
    "tap HUD/ButtonHeart",
    "await UIGetMoreHeart",
    "run 1.5",
    "look",
};

/// The first-day gift, as it comes by itself after a won level.
constexpr std::string_view kFirstDayGift[] = {
    "flag CloudSwitchAds 0",
    "flag CloudSwitchMenuMode_Android 1",
    "set FinishedFtue \"1,2,3,4,5,10,20,30\"",
    "set AvailabeStage 12",
    "boot",
    "tap UILogin/ButtonPlay",
    "await UIMenuMode",
    "run 2",
    LH_FIRST_DAY_GIFT,
    "run 1.5",
    "look",
};

/// The lucky wheel over the level list, with its ad spin and its gem spin.
constexpr std::string_view kLuckyWheel[] = {
    "flag CloudSwitchLevelTreasure 0",
    "flag CloudSwitchDesignQuest 0",
    "flag CloudSwitchStageRace 0",
    "flag CloudSwitchMenuMode_Android 1",
    "set FinishedFtue \"1,2,3,4,5,10,20,30\"",
    "set AvailabeStage 30",
    "boot",
    "tap UILogin/ButtonPlay",
    "await UIMenuMode",
    "run 1",
    "tap HUD/LuckyDrawBt",
    "await UILuckyDraw",
    "run 1.5",
    "look",
};

/// The surprise chest over a level's board, opened from its bundle as a won level would open it.
#define LH_SURPRISE_CHEST                                                                                     \
  "set FinishedFtue \"1,2,3,4,5,10,20,30\"", "set AvailabeStage 30", "level 30", "bundle ui/ui_suprisechest", \
      "pop UISupriseChest", "run 1.5"

/// The chest alone, while no ad can be shown.
constexpr std::string_view kChestAlone[] = {"flag CloudSwitchAds 0", LH_SURPRISE_CHEST, "look"};

/// The chest beside the bigger one that an ad trades it for, and the bigger one alone in the middle once the ad was
/// watched.
constexpr std::string_view kChestTraded[] = {
    "flag CloudSwitchAds 1",       LH_SURPRISE_CHEST, "look", "tap UISupriseChest/UpgradeBtn", "await StandInCard",
    "tap StandInCard/ButtonWatch", "run 1.5",         "look",
};

/// The bigger chest declined: the chest comes to the middle and starts to open.
constexpr std::string_view kChestDeclined[] = {
    "flag CloudSwitchAds 1", LH_SURPRISE_CHEST, "tap UISupriseChest/OpenBtn", "run 0.6", "look",
};

/// The members of the player's own team, founded by the player: the leader's tag on the player's own row.
constexpr std::string_view kOwnLeaderRow[] = {
    LH_TEAMS_FROM_THE_HOME("30"),
    LH_LEADER_WITH_MATES,
    "look",
};

#undef LH_SURPRISE_CHEST
#undef LH_TENTHS
#undef LH_PASS_LEVEL_UP
#undef LH_LEVEL_LIST_WITH_THE_PASS
#undef LH_PIECE
#undef LH_MILESTONE
#undef LH_FIRST_DAY_GIFT

struct Area {
  const char* name;
  std::span<const std::string_view> flow;
};

const Area kAreas[] = {{"Home", kHome}, {"Level", kLevel}, {"FirstWin", kFirstWin}, {"Endless", kEndless}};

// The team windows and toasts over windows, in a group of their own.
const Area kTeamAndToastAreas[] = {{"TeamLeader", kTeamLeader}, {"LeagueTip", kLeagueTip}};

// ---- The live events: the home with every event's button on, the won window with each event's drops, and the level
// start with each event's card, the home's panel looked at too.

/// A race made on the Monday of the driver's week, with the player ahead.
#define LH_RACE_OF_THE_WEEK                                                                            \
  "set StageRace_Data "                                                                                \
  R"("{\"startTime\":639049824000000000,\"start_stage\":35,\"total_stage\":22,)"                       \
  R"(\"lastLoginTime\":639053000000000000,\"userDatas\":[{\"id\":0,\"isUser\":true,\"portrait\":3,)"   \
  R"(\"portrait_frame\":2,\"name\":\"You\",\"stage\":57,\"final_rank\":1,\"strategy\":0,)"             \
  R"(\"user_pass_stage\":0,\"last_show_stage\":35,\"last_add_stage_time\":0,\"portrait_type\":0},)"    \
  R"({\"id\":1,\"isUser\":false,\"portrait\":2,\"portrait_frame\":2,\"name\":\"Bartholomew\",)"        \
  R"(\"stage\":44,\"final_rank\":0,\"strategy\":1,\"user_pass_stage\":0,\"last_show_stage\":35,)"      \
  R"(\"last_add_stage_time\":0,\"portrait_type\":0},{\"id\":2,\"isUser\":false,\"portrait\":3,)"       \
  R"(\"portrait_frame\":3,\"name\":\"Rosalind\",\"stage\":40,\"final_rank\":0,\"strategy\":2,)"        \
  R"(\"user_pass_stage\":0,\"last_show_stage\":35,\"last_add_stage_time\":0,\"portrait_type\":0},)"    \
  R"({\"id\":3,\"isUser\":false,\"portrait\":4,\"portrait_frame\":4,\"name\":\"Sebastián\",)"         \
  R"(\"stage\":50,\"final_rank\":0,\"strategy\":3,\"user_pass_stage\":0,\"last_show_stage\":35,)"      \
  R"(\"last_add_stage_time\":0,\"portrait_type\":0},{\"id\":4,\"isUser\":false,\"portrait\":5,)"       \
  R"(\"portrait_frame\":1,\"name\":\"Tamsin\",\"stage\":53,\"final_rank\":0,\"strategy\":4,)"          \
  R"(\"user_pass_stage\":0,\"last_show_stage\":35,\"last_add_stage_time\":0,\"portrait_type\":0}],)"   \
  R"(\"allRank\":[0,4,3,1,2],\"allRankOld\":[0,4,3,1,2],\"hasGetReward\":false,\"IsFinished\":false,)" \
  R"(\"IsAutoReward\":false,\"userOldRank\":1}")"

/// Every event that can run on the driver's Saturday of a rocket week: the festival, the pass, the endless chain, the
/// wheel, the piggy bank, the club, the race, the rocket, the quest and the treasure.
#define LH_EVERY_EVENT                                                                                    \
  "flag CloudSwitchAds 0", "flag CloudSwitchSubscription 1", "flag CloudSwitchTeam 0",                    \
      R"(flag FestivalRemoteConfig "{\"startDate\": \"2026-01-30\", \"endDate\": \"2026-02-02 12:00\", )" \
      R"(\"festivalName\": \"christmas\", \"chapterId\": 4}")",                                           \
      "set FinishedFtue \"1,2,3,4,5,10,20,30\"",                                                          \
      "set PlayedStories \"Start\\nRoom_Unlock_1\\nFurniture_1_2\\nFurniture_1_3\\nFurniture_1_3S\"",     \
      "set AvailabeStage 40", "set PiggyLevel 1", "set RocketAssistedProgress 2", LH_RACE_OF_THE_WEEK

/// Closes whatever the home pops up by itself, the back key a time for each.
#define LH_CLOSE_POP_UPS "key back", "run 2", "key back", "run 2", "key back", "run 2", "key back", "run 2"

/// The level list as the game opens on it, each pop-up closed.
#define LH_LEVEL_LIST \
  "flag CloudSwitchMenuMode_Android 1", "boot", "tap UILogin/ButtonPlay", "await UIMenuMode", "run 3", LH_CLOSE_POP_UPS

/// The decorated home with every event's button on its panel, each pop-up closed.
constexpr std::string_view kEventHome[] = {
    LH_EVERY_EVENT, "boot", "tap UILogin/ButtonPlay", "await MapState", "run 5", LH_CLOSE_POP_UPS, "look",
};

/// The level start with the cards of the race, the treasure and the rocket beside it; the won window with the
/// festival's coins and the treasure's badge, as they fly and once they have landed.
constexpr std::string_view kEventLevel[] = {
    LH_EVERY_EVENT,
    LH_LEVEL_LIST,
    "tap UIMenuMode/Level40",
    "await UIStage",
    "run 2",
    "look",
    "tap UIStage/StartBtn",
    "await GameState",
    "play on",
    "await UIGameWin",
    "run 1.5",
    "look",
    "run 4",
    "look",
};

/// The sail's card beside the level start, on the Monday of a sailing week.
constexpr std::string_view kSailLevel[] = {
    "flag CloudSwitchAds 0",
    "flag CloudSwitchTeam 0",
    "flag CloudSwitchMenuMode_Android 1",
    "flag CloudSwitchStageRace 0",
    "flag CloudSwitchDesignQuest 0",
    "set FinishedFtue \"1,2,3,4,5,10,20,30\"",
    "set AvailabeStage 40",
    "set SettingSailProgress 2",
    "clock 140400",
    "boot",
    "tap UILogin/ButtonPlay",
    "await UIMenuMode",
    "run 3",
    LH_CLOSE_POP_UPS,
    "tap UIMenuMode/Level40",
    "await UIStage",
    "run 2",
    "look",
};

/// The level list with every event's button beside it, the race's window over it, and the level start with the race's
/// card.
constexpr std::string_view kLevelList[] = {
    LH_EVERY_EVENT, LH_LEVEL_LIST, "look",  "pop UIStageRace",        "run 3",
    "look",         "key back",    "run 2", "tap UIMenuMode/Level40", "await UIStage",
    "run 2",        "look",
};

/// The level start with the race's board at its left and the treasure's and the rocket's at its right, over the level
/// list.
constexpr std::string_view kEventBoards[] = {
    LH_EVERY_EVENT, LH_LEVEL_LIST, "tap UIMenuMode/Level40", "await UIStage", "run 2", "look",
};

#undef LH_RACE_OF_THE_WEEK
#undef LH_EVERY_EVENT
#undef LH_CLOSE_POP_UPS
#undef LH_LEVEL_LIST

const Area kEventAreas[] = {{"EventHome", kEventHome}, {"EventLevel", kEventLevel}, {"SailLevel", kSailLevel}};

// The places whose words each language lays out anew.
const Area kLanguageAreas[] = {{"Shop", kShop}, {"LevelList", kLevelList}};

// Places looked at in a language of short words, one of long words and one written without spaces.
const Area kThreeLanguageAreas[] = {{"Teams", kTeams}, {"Pass", kPass}, {"Quests", kQuests}};

/// A toast shown over a window may cover none of its controls.
void AddToastFaults(const Ref<Node>& root, std::vector<std::string>& faults) {
  const Ref<UIWindow> toast = UIWindowManager::Instance->Get("UIGameTips");
  const bool shown = toast && toast->Activite() && toast->transform && toast->transform->IsActive();
  if (!shown || root == toast->transform) {
    return;
  }
  for (std::string& fault : CoverFaultsOf(*toast->transform, *root)) {
    faults.push_back(std::move(fault));
  }
}

/// What the player sees now: the current pop-up and the others shown with it, or without one the windows that the
/// registry shows and the home's boards over the room, these with the counters drawn above them.
std::vector<std::string> FaultsOnScreen() {
  const UIWindowManager& windows = *UIWindowManager::Instance;
  const std::vector<Ref<Node>> counters = {HudManager::Find("TopLeft"), HudManager::Find("TopRight")};
  const Ref<Node> normalLayer = windows.layerNormal->GetNode();
  const Ref<UIWindow> pop = windows.CurrentPop();
  const bool popUpShown = pop && pop->State == UIWindowState::Show;
  const Bitmap behind = FrameWithoutWords();
  std::vector<std::string> faults;
  const auto look = [&](const Ref<Node>& root) {
    const bool belowPopUps = root->IsWithin(normalLayer);
    if (belowPopUps && popUpShown) {
      return;
    }
    for (std::string& fault : ScreenFaultsOf(*root, belowPopUps ? counters : std::vector<Ref<Node>>{})) {
      faults.push_back(std::move(fault));
    }
    for (std::string& fault : ContrastFaultsOf(*root, behind)) {
      faults.push_back(std::move(fault));
    }
    AddToastFaults(root, faults);
  };
  for (const Ref<UIWindow>& window : windows.GetUIWindows()) {
    if (window->State == UIWindowState::Show && window->transform && window->transform->IsActive()) {
      look(window->transform);
    }
  }
  if (const Ref<Node> boards = Scene::Find("MapPrefab"); boards && boards->IsActive()) {
    look(boards);
  }
  return faults;
}

/// What the player sees now, and the home's panel itself where no pop-up stands over it.
std::vector<std::string> FaultsOnScreenWithPanel() {
  std::vector<std::string> faults = FaultsOnScreen();
  const Ref<UIWindow> pop = UIWindowManager::Instance->CurrentPop();
  const bool popUpShown = pop && pop->State == UIWindowState::Show;
  if (const Ref<Node> panel = HudManager::Root(); panel && panel->IsActive() && !popUpShown) {
    for (std::string& fault : ScreenFaultsOf(*panel)) {
      faults.push_back(std::move(fault));
    }
    for (std::string& fault : ContrastFaultsOf(*panel, FrameWithoutWords())) {
      faults.push_back(std::move(fault));
    }
  }
  return faults;
}

/// The leader's tag is small, and its thin outline cannot carry it: it reads by its own colour on the members' rows.
std::vector<std::string> LeaderTagFaults() {
  std::vector<std::string> faults;
  const Ref<UIWindow> window = UIWindowManager::Instance->Get("UITeamDialog");
  if (!window || !window->transform) {
    return {"the team window is not shown"};
  }
  for (std::string& fault : SmallWordsContrastFaultsOf(*window->transform, FrameWithoutWords())) {
    if (fault.find("/TextLeader ") != std::string::npos) {
      faults.push_back(std::move(fault));
    }
  }
  return faults;
}

/// The pass's card beside the out-of-moves window sets its words whole and clear of its sides.
std::vector<std::string> PassCardFaults() {
  const Ref<UIWindow> window = UIWindowManager::Instance->Get("UIAddStep");
  const Ref<Node> board = window && window->transform ? window->transform->Find("BattlePassBoard") : nullptr;
  const Ref<Node> card = board ? board->Find("Board") : nullptr;
  if (!card || !card->IsActive()) {
    return {"the pass's card is not shown"};
  }
  return CardFaultsOf(*card);
}

/// The burst of the pass's rising level, in the air, goes off over the cell of the new level.
std::vector<std::string> BurstFaults() {
  const Ref<UIWindow> window = UIWindowManager::Instance->Get("UIBattlePass");
  const Ref<Node> burst = window && window->transform ? window->transform->Find("Effect_BattleUp") : nullptr;
  const std::string cell = "RewardObj" + std::to_string(BattlePassManager::instance->CurrentData().level);
  const Ref<Node> rising = burst ? window->transform->Find(cell) : nullptr;
  if (!rising) {
    return {"the pass's window shows no burst or no " + cell};
  }
  const bool inTheAir = std::ranges::any_of(burst->GetAllBelow<Particles>(),
                                            [](const Ref<Particles>& emitter) { return emitter->Count() > 0; });
  if (!inTheAir) {
    return {"nothing of the pass's burst is in the air"};
  }
  return AsideFaultsOf(*burst, *rising);
}

/// What the player sees now, and where one of the house window's room cards is drawn over another.
std::vector<std::string> FaultsOnScreenWithRoomCards() {
  std::vector<std::string> faults = FaultsOnScreen();
  const Ref<UIWindow> window = UIWindowManager::Instance->Get("UIMyHome");
  if (!window || !window->transform) {
    return {"the house window is not shown"};
  }
  for (std::string& fault : CrowdedItemFaultsOf(*window->transform)) {
    faults.push_back(std::move(fault));
  }
  return faults;
}

/// What the player sees now, the pop-up's words kept clear of what stands beside them and of their ground's edge, and
/// no words of the windows below showing through it.
std::vector<std::string> FaultsOnScreenWithClearance() {
  std::vector<std::string> faults = FaultsOnScreen();
  const Ref<UIWindow> pop = UIWindowManager::Instance->CurrentPop();
  if (!pop || !pop->transform) {
    return {"no pop-up is shown"};
  }
  for (std::string& fault : ClearanceFaultsOf(pop)) {
    faults.push_back(std::move(fault));
  }
  return faults;
}

/// What the player sees now, the pop-up's words kept clear, and every part of the pop-up standing on a ground of its
/// own, so that nothing of the board below shows between them.
std::vector<std::string> FaultsOnScreenWithGround() {
  std::vector<std::string> faults = FaultsOnScreenWithClearance();
  if (const Ref<UIWindow> pop = UIWindowManager::Instance->CurrentPop(); pop && pop->transform) {
    for (std::string& fault : GroundlessFaultsOf(*pop->transform)) {
      faults.push_back(std::move(fault));
    }
  }
  return faults;
}

/// Plays the flow, looking at the screen where it says so.
std::vector<std::string> Play(drive::Run& run, std::span<const std::string_view> flow,
                              std::vector<std::string> (*look)() = FaultsOnScreen) {
  std::vector<std::string> faults;
  for (size_t line = 0; line < flow.size(); ++line) {
    if (flow[line] != kLook) {
      drive::Perform(run, flow[line]);
      continue;
    }
    for (const std::string& fault : look()) {
      faults.push_back("after line " + std::to_string(line) + ": " + fault);
    }
  }
  return faults;
}

/// Plays the flow in a fresh game at the shape, in the language and the edition if they are given, and gives what the
/// looks found.
std::vector<std::string> PlayAtShape(std::span<const std::string_view> flow, IVec2 shape,
                                     std::vector<std::string> (*look)(), std::optional<Language> language = {},
                                     std::string edition = {}) {
  std::vector<std::string> faults;
  PlayAtShape(shape, language, std::move(edition), [&](drive::Run& run) { faults = Play(run, flow, look); });
  return faults;
}

class ScreenLayoutTest : public testing::TestWithParam<std::tuple<Area, IVec2>> {};

TEST_P(ScreenLayoutTest, ShowsEveryWindowWhole) {
  const auto& [area, shape] = GetParam();
  EXPECT_THAT(PlayAtShape(area.flow, shape, FaultsOnScreen), testing::IsEmpty());
}

class EventScreenLayoutTest : public testing::TestWithParam<std::tuple<Area, IVec2>> {};

TEST_P(EventScreenLayoutTest, ShowsEveryEventWhole) {
  const auto& [area, shape] = GetParam();
  EXPECT_THAT(PlayAtShape(area.flow, shape, FaultsOnScreenWithPanel), testing::IsEmpty());
}

class LanguageScreenLayoutTest : public testing::TestWithParam<std::tuple<Area, Language, IVec2>> {};

TEST_P(LanguageScreenLayoutTest, ShowsEveryWindowWholeInEachLanguage) {
  const auto& [area, language, shape] = GetParam();
  EXPECT_THAT(PlayAtShape(area.flow, shape, FaultsOnScreen, language), testing::IsEmpty());
}

class LeaderTagTest : public testing::TestWithParam<std::tuple<Area, Language, IVec2>> {};

TEST_P(LeaderTagTest, ReadsByItsOwnColour) {
  const auto& [area, language, shape] = GetParam();
  EXPECT_THAT(PlayAtShape(area.flow, shape, LeaderTagFaults, language), testing::IsEmpty());
}

class CardLayoutTest : public testing::TestWithParam<std::tuple<Area, Language, IVec2>> {};

TEST_P(CardLayoutTest, SetsItsWordsWholeClearOfItsSides) {
  const auto& [area, language, shape] = GetParam();
  EXPECT_THAT(PlayAtShape(area.flow, shape, PassCardFaults, language), testing::IsEmpty());
}

class EditionScreenLayoutTest : public testing::TestWithParam<std::tuple<std::string, IVec2>> {};

TEST_P(EditionScreenLayoutTest, ShowsTheHouseWindowWholeInEveryEdition) {
  const auto& [edition, shape] = GetParam();
  EXPECT_THAT(PlayAtShape(kHouse, shape, FaultsOnScreenWithRoomCards, {}, edition), testing::IsEmpty());
}

class PassBurstTest : public testing::TestWithParam<std::tuple<std::string, IVec2>> {};

TEST_P(PassBurstTest, GoesOffOverTheRisingCell) {
  const auto& [edition, shape] = GetParam();
  EXPECT_THAT(PlayAtShape(kPassBurst, shape, BurstFaults, {}, edition), testing::IsEmpty());
}

class PopUpClearanceTest : public testing::TestWithParam<std::tuple<Area, Language, IVec2>> {};

TEST_P(PopUpClearanceTest, KeepsItsWordsClearAndCoversTheWindowsBelow) {
  const auto& [area, language, shape] = GetParam();
  EXPECT_THAT(PlayAtShape(area.flow, shape, FaultsOnScreenWithClearance, language), testing::IsEmpty());
}

class PopUpGroundTest : public testing::TestWithParam<std::tuple<Area, Language, IVec2>> {};

TEST_P(PopUpGroundTest, StandsOnAGroundOfItsOwnWithItsWordsClear) {
  const auto& [area, language, shape] = GetParam();
  EXPECT_THAT(PlayAtShape(area.flow, shape, FaultsOnScreenWithGround, language), testing::IsEmpty());
}

std::string ShapeName(const testing::TestParamInfo<std::tuple<Area, IVec2>>& info) {
  const auto& [area, shape] = info.param;
  return std::string(area.name) + "_" + NameOf(shape);
}

std::string EditionName(const testing::TestParamInfo<std::tuple<std::string, IVec2>>& info) {
  const auto& [edition, shape] = info.param;
  return edition + "_" + NameOf(shape);
}

std::string LanguageName(const testing::TestParamInfo<std::tuple<Area, Language, IVec2>>& info) {
  const auto& [area, language, shape] = info.param;
  return std::string(area.name) + "_" + language.name + "_" + NameOf(shape);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenLayoutTest,
                         testing::Combine(testing::ValuesIn(kAreas), testing::ValuesIn(kShapes)), ShapeName);
INSTANTIATE_TEST_SUITE_P(Shapes, EventScreenLayoutTest,
                         testing::Combine(testing::ValuesIn(kEventAreas), testing::ValuesIn(kShapes)), ShapeName);

INSTANTIATE_TEST_SUITE_P(Languages, LanguageScreenLayoutTest,
                         testing::Combine(testing::ValuesIn(kLanguageAreas), testing::ValuesIn(kLanguages),
                                          testing::ValuesIn(kShapes)),
                         LanguageName);

INSTANTIATE_TEST_SUITE_P(ThreeLanguages, LanguageScreenLayoutTest,
                         testing::Combine(testing::ValuesIn(kThreeLanguageAreas),
                                          testing::Values(kLanguages[0], kLanguages[3], kLanguages[1]),
                                          testing::ValuesIn(kShapes)),
                         LanguageName);

INSTANTIATE_TEST_SUITE_P(Teams, LeaderTagTest,
                         testing::Combine(testing::Values(Area{"TeamMembers", kTeamMembers}),
                                          testing::Values(kLanguages[0], kLanguages[3]), testing::ValuesIn(kShapes)),
                         LanguageName);

INSTANTIATE_TEST_SUITE_P(ThreeLanguages, PopUpClearanceTest,
                         testing::Combine(testing::Values(Area{"Hearts", kHearts}, Area{"FirstDayGift", kFirstDayGift},
                                                          Area{"LuckyWheel", kLuckyWheel},
                                                          Area{"EventBoards", kEventBoards}),
                                          testing::Values(kLanguages[0], kLanguages[3], kLanguages[1]),
                                          testing::ValuesIn(kShapes)),
                         LanguageName);

// In every language: the German title and the French offer are the longest.
INSTANTIATE_TEST_SUITE_P(SurpriseChest, PopUpGroundTest,
                         testing::Combine(testing::Values(Area{"ChestAlone", kChestAlone},
                                                          Area{"ChestTraded", kChestTraded},
                                                          Area{"ChestDeclined", kChestDeclined}),
                                          testing::ValuesIn(kLanguages), testing::ValuesIn(kShapes)),
                         LanguageName);

INSTANTIATE_TEST_SUITE_P(Editions, EditionScreenLayoutTest,
                         testing::Combine(testing::Values("Starloft", "Skin1", "Skin2", "Skin3", "Skin4", "Skin5",
                                                          "Skin6", "Skin7"),
                                          testing::ValuesIn(kShapes)),
                         EditionName);

INSTANTIATE_TEST_SUITE_P(TeamsAndToasts, ScreenLayoutTest,
                         testing::Combine(testing::ValuesIn(kTeamAndToastAreas), testing::ValuesIn(kShapes)),
                         ShapeName);

// The pass's window while its level rises, its card beside the out-of-moves window, and the leader's tag on the
// player's own row.
INSTANTIATE_TEST_SUITE_P(PassLevelUp, LanguageScreenLayoutTest,
                         testing::Combine(testing::Values(Area{"PassLevelUp", kPassLevelUp}),
                                          testing::Values(kLanguages[0], kLanguages[3], kLanguages[1]),
                                          testing::ValuesIn(kShapes)),
                         LanguageName);

// The Skin1 edition lights the pass's ticket and sets its name apart.
INSTANTIATE_TEST_SUITE_P(Editions, PassBurstTest,
                         testing::Combine(testing::Values("Starloft", "Skin1"), testing::ValuesIn(kShapes)),
                         EditionName);

INSTANTIATE_TEST_SUITE_P(Languages, CardLayoutTest,
                         testing::Combine(testing::Values(Area{"PassCard", kPassCard}), testing::ValuesIn(kLanguages),
                                          testing::Values(kShapes[0])),
                         LanguageName);

INSTANTIATE_TEST_SUITE_P(OwnRow, LeaderTagTest,
                         testing::Combine(testing::Values(Area{"OwnLeaderRow", kOwnLeaderRow}),
                                          testing::Values(kLanguages[0], kLanguages[3], kLanguages[1]),
                                          testing::ValuesIn(kShapes)),
                         LanguageName);

}  // namespace
}  // namespace lh
