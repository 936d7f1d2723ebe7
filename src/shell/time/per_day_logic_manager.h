#pragma once

#include <string>

#include "framework/serialization.h"

namespace lh {

/// Gates for what may happen once a day. Each remembers the day on which it was last passed; days change at local
/// midnight.
class PerDayLogicManager {
 public:
  using PerDayItems = SerializableDictionary<std::string, int32_t>;

  /// Days since the start of the year 2000.
  static int GetToday();

  static void SetTodayExcute(const std::string& flag);
  /// Setting the clock back opens no gate.
  static bool IsTodayExcuted(const std::string& flag);
  static void ClearTodayExcute(const std::string& flag);

  /// Empty if nothing readable is stored.
  static PerDayItems Load();
  static void Save(PerDayItems record);
};

}  // namespace lh
