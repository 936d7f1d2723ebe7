#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/ref.h"
#include "shell/features/stage_card.h"
#include "shell/settings/settings_field.h"

namespace lh {

class LumenhalleApp;

/// What the end of a level tells the events, from the level's own record of its play.
struct LevelFacts {
  bool league = false;        ///< A champion league level.
  bool hadChest = false;      ///< The level carried the surprise chest.
  bool festivalOpen = false;  ///< Festival coins dropped in it.
  int festivalCoins = 0;      ///< Those it dropped.
};

/// What the events tell a level as it is set up, before its board is made: each event's step fills in its own.
struct LevelStart {
  bool league = false;        ///< A champion league level.
  bool festivalOpen = false;  ///< Festival coins drop in it.
};

/// One live event, or another feature that enters the home as the events do (the shop's offers, teams), as the rest
/// of the game needs it. Each declares its own entry in its folder, in a file named for the event and "_event.cpp",
/// and `src/events/live_events.cpp` lists them, a line each. The home, the level and the settings read that list, and
/// include no event.
///
/// Each step says where it comes among the others of its kind, lower first: the home's pop-up queue, for one, hands
/// out its slots in the order it is asked, so that order is the queue's order. Two steps of a kind never share a place.
struct LiveEvent {
  template <class... Args>
  struct Step {
    int order = 0;
    std::function<void(Args...)> run;

    explicit operator bool() const { return static_cast<bool>(run); }
  };
  using HomeStep = Step<>;
  using LevelStep = Step<const LevelFacts&>;
  using StartStep = Step<LevelStart&>;

  std::string_view name;  ///< As the folder is named.
  /// The key of its switch in the settings' "moduleSwitch"; empty for a feature that has none of its own.
  std::string_view switchKey;
  /// Whether the switch is on while no remote flag says otherwise. The settings asset may name the switch too, and
  /// then says the same.
  bool switchDefault = false;
  /// Its records in the settings asset, each declared by a `SettingsField` in its folder: `Recorded<field>()`.
  std::vector<SettingsRecord> settings;

  /// A bundle that the home loads while the event wants it (`HomeState`). The home asks again at every load.
  struct Bundle {
    int order = 0;
    std::string_view name;
    bool (*isWanted)() = nullptr;
    bool autoLoadAtlas = true;
    bool releasedOnLeave = false;  ///< Unloaded as the home is left.
  };
  std::vector<Bundle> bundles;

  /// Registers its windows' classes by their names (`WindowTypes::Register`), so that the driver can open them and
  /// the language checks show them.
  void (*windows)() = nullptr;

  // Its managers, made at boot (`MakeFeatureManagers`).
  Step<LumenhalleApp&> makeWithPlayer;  ///< With the player's record, before it loads.
  Step<LumenhalleApp&> makeWithEvents;  ///< With the other events' managers.
  HomeStep onManagersMade;              ///< Once every event's manager is there.

  // The home's entry (`HomeState`), on every visit of either home.
  HomeStep onHomeEnter;    ///< The home starts to load: the event looks whether it is on, before its bundles are asked.
  HomeStep onHomePrepare;  ///< The home's bundles are in: the event readies its data and sends its requests.
  HomeStep onHomeLoaded;   ///< The home has loaded: the event hands out what it still owes the player.

  // The home's pop-up queue (`MapPopManager`).
  HomeStep onHomeVisit;  ///< Queues its windows on every visit of the home.
  HomeStep afterLevel;   ///< Queues its windows on a visit after a level.

  // A level's start and end (`GameLogic`).
  StartStep onLevelStart;  ///< A level is set up, before its board: the event readies its play and says what it is.
  /// The items that go onto the new board are gathered, after the player's boosters: the event adds its own to the
  /// level (`GameLogic::AddPrePlayingItem`).
  Step<> onPreLevelItems;
  LevelStep onWinSettled;    ///< A won level's board has come to rest, before anything is credited.
  LevelStep onNormalWin;     ///< A won level of the main line, once its coins are credited.
  LevelStep onLeagueWin;     ///< A won level of the champion league.
  LevelStep onLastLevelWon;  ///< A won level after which no level is left.
  LevelStep onWinCredited;   ///< Either kind of won level, after the steps above.
  LevelStep afterWin;        ///< A won level's windows are queued: the event's before the won window.
  LevelStep onOutOfMoves;    ///< The steps ran out, and more are offered.
  LevelStep onLoss;          ///< The level is lost.

  /// Its card beside the level-start window's panel (`UIStage`), a copy of the template `prefab` placed in the
  /// window's group `group` ("HorUpRight" or "HorUpLeft"). The window makes the cards, refreshes and updates them in
  /// the order that they give, which is also their order in a group. A card whose event's bundle is released as the
  /// home is left goes with it.
  struct LevelStartCard {
    int order = 0;
    std::string_view prefab;
    std::string_view group;
    std::unique_ptr<StageCard> (*make)() = nullptr;

    explicit operator bool() const { return make != nullptr; }
  };
  LevelStartCard levelStartCard;

  /// Its button on the home's panel (`HudManager`): found once as the panel is built (hidden until refreshed, its tap
  /// hooked), refreshed each time the panel shows (whether it shows, its picture, its count or dot), and its time
  /// written every second. The panel's buttons refresh in the order that they give.
  ///
  /// The button's node stands in hud.layout, or comes from a template of the same name in the event's own content
  /// (a layout sent to the panel's bundle, ui/ui_hud): the panel makes it as it is built, the last of its column,
  /// those of two events in the table's order.
  struct HomeButton {
    /// The panel's columns of event buttons, "LeftMenu" and "RightMenu"; a button of hud.layout may stand elsewhere.
    enum class Column : uint8_t { None, Left, Right };

    int order = 0;
    std::string_view node;  ///< The button's name on the panel.
    Column column = Column::None;
    void (*find)() = nullptr;
    void (*refresh)() = nullptr;
    void (*countdown)() = nullptr;
    /// The text keys that it and the window it opens ask for by name; every one is in the English table.
    std::vector<std::string_view> texts;

    explicit operator bool() const { return find != nullptr; }
  };
  HomeButton homeButton;
};

using HomeColumn = LiveEvent::HomeButton::Column;

/// A manager that is there and on.
template <class Manager>
bool IsOn(const Ref<Manager>& manager) {
  return manager && manager->IsActive();
}

/// The table, in src/events/live_events.cpp.
const std::vector<LiveEvent>& LiveEvents();

/// Every entry's bundles, in the order they give.
std::vector<LiveEvent::Bundle> LiveEventBundles();

/// Runs a kind of step of every entry that has one, in the order they give.
template <class StepOf, class... Args>
void RunLiveEventSteps(StepOf step, Args&&... args) {
  std::vector<const LiveEvent*> taking;
  for (const LiveEvent& event : LiveEvents()) {
    if (event.*step) {
      taking.push_back(&event);
    }
  }
  std::ranges::stable_sort(taking, {}, [step](const LiveEvent* event) { return (event->*step).order; });
  for (const LiveEvent* event : taking) {
    (event->*step).run(args...);
  }
}

}  // namespace lh
