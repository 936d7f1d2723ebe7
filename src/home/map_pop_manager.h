#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "framework/ui/ui_window.h"
#include "level/level_windows.h"
#include "platform/core/ordered_set.h"
#include "platform/core/ref.h"
#include "platform/core/type_name.h"

namespace lh {

/// The queue of windows that wait for the home screen to be free. Features and the level put windows into one of
/// fifteen slots; the home opens them one at a time, lowest slot first, whenever nothing else is on screen: after it
/// has loaded, after each pop-up closes and after a piece of furniture is built. Some windows come once a day, and
/// after the first window of a visit only those queued as forced still come.
///
/// A slot holds a window's name and the way to get it, not the window itself: a window queued while a level runs
/// dies with the level's state, so the home takes a window of that kind from its own registry when it pops, and sets
/// it up again as its producer did.
class MapPopManager {
 public:
  static constexpr int kSlots = 15;

  /// What a slot holds. `fetch` yields the window when it is to pop, empty if it cannot be had; `setUp` readies it.
  struct Entry {
    std::string name;
    std::function<Ref<UIWindow>()> fetch;
    std::function<void(UIWindow&)> setUp;
  };

  /// Queues a window of the current state's registry, at slot `order` or the next free one after it.
  template <class T>
  static bool SetPopWindowInMap(int order, bool onlyOnce, bool forcePop, std::function<void(T&)> setUp = {}) {
    return SetPopWindowInMap(StateWindow<T>(std::move(setUp)), order, onlyOnce, forcePop);
  }
  /// True when the entry was put into a slot by this call.
  static bool SetPopWindowInMap(Entry entry, int order, bool onlyOnce, bool forcePop);

  static bool HasWindow(std::string_view name);
  static bool HasWindow(Ref<UIWindow> window) { return window && HasWindow(window->Name); }
  /// The window left the queue today, by the device's day of the year.
  static bool PopedToday(std::string_view name);
  /// A queued window may pop now. A window that asks just before it closes passes true.
  static bool NeedPopWindowInMap(bool checkInWindow);
  static void PopWindowInMap();
  /// The start of a visit to the home.
  static void ResetPopTime();
  /// Takes a window out of the queue; true when it held a slot.
  static bool RemoveWindow(Ref<UIWindow> window) { return window && RemoveWindow(window->Name); }
  static bool RemoveWindow(std::string_view name);
  /// Whether the window's showing has been reported today. Asking marks the day.
  static bool LogEventToday(Ref<UIWindow> window);
  /// Forgets every slot; for tests, since the queue otherwise lives as long as the game.
  static void Clear();

  /// The windows of every visit, and those of a visit after a level: the home's own, then the steps of the table of
  /// live events (`LiveEvent::onHomeVisit`, `LiveEvent::afterLevel`) in the order it gives.
  static void PopOnToMapState();
  static void PopAfterStage();

  // The producers. Those of an event, the shop or teams are defined in that feature's folder, beside its entry in the
  // table of live events; a new event needs none of its own here.
  static void PopUnlockItem();
  static void PopSubscribeDailyReward();
  static void SetLowVersionTip();
  static void SetCloudMail();
  static void PopMail();
  static void PopUILevelTreasure();
  static void PopSettingSail();
  static void PopChampionTips();
  static void PopDesignQuest();
  static void PopVolatileGift();
  static void PopTeamWindow();
  static void PopUIReturnReward();
  static void PopUIStageRace();
  static void PopEndlessReward();
  static void PopRateUs();
  static void PopUIDailyReward();
  static void PopLuckyDraw();
  static void PopBattlePass();
  static void PopPiggyBank();
  static void PopFinishAllStage();
  static void PopQuestFinish();
  static void PopGdprWindow();
  static void PopUnlockNewStage();
  static void PopChampionLeague();
  static void PopBattlePassEnd();
  static void PopLoginRewardCoins(int coins, const std::string& source);

 private:
  template <class T>
  static Entry StateWindow(std::function<void(T&)> setUp) {
    Entry entry{.name = TypeName<T>(), .fetch = [] { return Ref<UIWindow>(LevelWindows::Get<T>()); }, .setUp = {}};
    if (setUp) {
      entry.setUp = [setUp = std::move(setUp)](UIWindow& window) { setUp(static_cast<T&>(window)); };
    }
    return entry;
  }

  static int Today();
  static void MarkPoped(std::string_view name);
  static bool MayPop(const Entry& entry);
  static bool SomethingCovers(bool checkInWindow);

  struct Queue {
    std::array<Entry, kSlots> m_inMapNeedPopWindows;
    /// Names of queued windows that may pop after the first window of a visit.
    OrderedSet<std::string> m_forcePopWindows;
    bool m_hadPopInMap = false;
  };

  /// Made on first use; it lives as long as the game.
  static Queue& TheQueue();
};

}  // namespace lh
