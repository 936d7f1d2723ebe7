#pragma once

#include <string>

#include "platform/core/ref.h"

namespace lh {

class UIWindow;

/// The queue of windows that wait to be opened on the home screen.
class MapPopManager {
 public:
  // TODO(home): credit the coins, and queue the reward window.
  static void PopLoginRewardCoins(int /*coins*/, const std::string& /*source*/) {}
  // TODO(home): take the window out of the queue.
  static bool RemoveWindow(Ref<UIWindow> /*window*/) { return false; }

  // TODO(home): fill the queue after a level, and open its next window.
  static void PopAfterStage() {}
  static bool NeedPopWindowInMap(bool /*checkInWindow*/) { return false; }
  static void PopWindowInMap() {}

  /// Whether the window's showing has been reported today. Asking marks the day.
  // TODO(home): the stored day.
  static bool LogEventToday(Ref<UIWindow> /*window*/) { return false; }
  // TODO(home): the window of every level finished, and the league's tips.
  static void PopFinishAllStage() {}
  static void PopChampionTips() {}
};

}  // namespace lh
