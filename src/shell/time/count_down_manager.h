#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/callback.h"
#include "platform/core/date_time.h"
#include "platform/core/enum_names.h"
#include "platform/core/json_record.h"
#include "platform/core/ordered_map.h"

namespace lh {

/// The clock that a countdown runs against.
LH_ENUM(CountDownType, Local, LocalUTC, Server);

/// Named countdowns that survive a restart. Only the end is stored, so they run on while the game is closed. Time left
/// is as of the last `Update`. Until `Load`, no countdown exists and none can be started.
class CountDownManager final : public Tracked {
 public:
  using CountDownType = lh::CountDownType;

  static constexpr std::string_view COUNT_DOWN_KKEY = "CountDownString";
  static inline Ref<CountDownManager> Instance;

  /// Throws if there is one already.
  CountDownManager();
  CountDownManager(const CountDownManager&) = delete;

  /// Takes whatever is readable of the stored countdowns.
  void Load();
  /// Measures, completes and forgets countdowns, and saves at most once a second.
  void Update();
  void Save();

  /// Starts it, or moves its end. Throws for a key with a "_".
  bool StartCountDown(const std::string& key, int intervalSecond, CountDownType type);
  /// At the next update, without its completion action.
  void RemoveCountDown(const std::string& key, CountDownType type);
  /// The action stays for later countdowns of that name, but not for later runs of the game. The countdown still exists
  /// while it runs, and is removed afterwards even if the action has started it again.
  void OnComplete(const std::string& key, CountDownType type, Action action);

  bool HasCountDown(const std::string& key, CountDownType type) const;
  /// `TimeSpan::Min()` for one that does not exist.
  TimeSpan GetCountDownValue(const std::string& key, CountDownType type) const;
  /// "53:00:00"; with `showDay`, from three days on, the days alone.
  std::string GetCountDownStr(const std::string& key, CountDownType type, bool showDay) const;

  /// Until local midnight.
  static int TodayTimeRemainingSecond();

 private:
  struct CountDownItem {
    std::string key;
    int64_t endTime = 0;
    CountDownType type = CountDownType::Local;
    TimeSpan timeSpan;

    LH_JSON_FIELDS(key, endTime, type);
  };

  DateTime Now(CountDownType type) const;
  void LoadItems(const std::string& text);
  void Measure(const std::string& name);
  void ApplyRemovals();
  void Flush();

  bool needInit = true;
  int m_ServerToLocalInterval = 0;
  /// By key and type, in the order they were first started.
  OrderedMap<std::string, CountDownItem> m_coundDownMaps;
  std::map<std::string, Action> m_onCountDownCompleteMap;
  std::vector<std::string> m_removeKeys;
  int m_saveRequestCount = 0;
  float m_saveTime = 0;
};

}  // namespace lh
