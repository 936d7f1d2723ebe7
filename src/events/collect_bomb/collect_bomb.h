#pragma once

#include <string_view>

#include "platform/core/date_time.h"
#include "platform/core/ordered_map.h"
#include "stage/game_elements.h"

namespace lh {

/// The record of a Thursday event that scores special pieces: the score of each kind, the day it last opened and its
/// level counter, both kept in the store. No event uses it yet; it is made when `Instance` is first asked for, and
/// only on a Thursday does it read the store and begin the day.
class CollectBomb {
 public:
  static constexpr std::string_view LAST_OPEN_DATE = "Key_CB_LastOpenDate";
  static constexpr std::string_view CURRENT_LEVEL = "Key_CB_CurrentLevel";

  static CollectBomb& Instance();

  bool CheckActive() const;
  void InitData();
  void RefreshData();

  DateTime LastOpenDate() const { return lastOpenDate; }
  void SetLastOpenDate(DateTime date);
  int CurrentLevel() const { return currentLevel; }
  void SetCurrentLevel(int level);

  /// What each special piece scores, in the order they were listed.
  OrderedMap<GameElements, int> bombScore;
  Weekday OpenWeek = Weekday::Thursday;

 private:
  CollectBomb();

  DateTime lastOpenDate = DateTime::Min();
  int currentLevel = 0;
};

}  // namespace lh
