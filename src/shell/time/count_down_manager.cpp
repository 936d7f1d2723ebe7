/*
 * Keeps named countdowns that survive a restart. Load reads them from the database, and until then
 * starting, updating and flushing do nothing. Update measures the time left, runs the completion
 * actions and drops what has expired; changes raise a request counter, and the list is written at
 * most about once a second, or at once on quit and pause. Removals are queued and applied after
 * the measuring, so the map does not lose entries during the loop.
 */
#include "shell/time/count_down_manager.h"

#include "framework/game_debug.h"
#include "framework/localization/localization_manager.h"
#include "framework/serialization.h"
#include "platform/core/format.h"
#include "platform/core/json.h"
#include "platform/core/text.h"
#include "platform/scene/loop.h"
#include "platform/scene/time.h"
#include "shell/data/db.h"
#include "shell/data/global_vars.h"
#include "shell/time/string_helper.h"

namespace lh {
namespace {

constexpr std::string_view kTag = "CountDownManager";
constexpr float kSecondsBetweenSaves = 1;
constexpr int kFewestDaysShownAlone = 3;

// The same key may run once per type. StartCountDown refuses an underscore in the key, which
// leaves the first one in the name as the separator.
std::string NameOf(const std::string& key, CountDownType type) {
  return key + "_" + EnumName(type);
}

}  // namespace

CountDownManager::CountDownManager() {
  if (Instance) {
    throw std::logic_error("重复的单例!");
  }
  Instance = this;
  // What was paid for in the last second must not be lost with the process.
  Loop::OnQuit().Add(this, &CountDownManager::Flush);
  // The flag is ignored, so this flushes on resuming as well as on pausing.
  Loop::OnPause().Add(this, [this](bool) { Flush(); });
}

void CountDownManager::Load() {
  m_ServerToLocalInterval = DB::GetInt("ServerTimeToLocalInterval", 0);
  if (DB::HasKey(COUNT_DOWN_KKEY)) {
    LoadItems(DB::GetString(COUNT_DOWN_KKEY));
  }
  needInit = false;
}

void CountDownManager::LoadItems(const std::string& text) {
  const std::optional<Json> stored = TryParseJson(text);
  const Json* values = stored ? FindMember(*stored, "values") : nullptr;
  if (!values || !values->is_array()) {
    GameDebug::LogError(kTag, "The stored countdowns are unreadable");
    return;
  }
  for (const Json& value : values->as_array()) {
    // Goes back to text because the item reader takes text. A bad entry is logged and skipped, and
    // the rest are still loaded.
    const auto item = TryFromJsonText<CountDownItem>(WriteJson(value));
    if (!item || item->key.empty() || !IsEnumMember(item->type)) {
      GameDebug::LogError(kTag, "A stored countdown is unreadable");
    } else {
      // Of two stored entries with the same name, the first one wins.
      m_coundDownMaps.TryAdd(NameOf(item->key, item->type), *item);
    }
  }
}

void CountDownManager::Update() {
  if (needInit) {
    return;
  }
  for (const std::string& name : m_coundDownMaps.Keys()) {
    Measure(name);
  }
  ApplyRemovals();
  // Changes within the same second share one write: after a save at 10.0, a request at 10.4 is
  // written by the first update past 11.0.
  if (m_saveRequestCount > 0 && Time::Now() - m_saveTime > kSecondsBetweenSaves) {
    m_saveTime = Time::Now();
    Save();
  }
}

void CountDownManager::Measure(const std::string& name) {
  CountDownItem& item = m_coundDownMaps.At(name);
  item.timeSpan = DateTime(item.endTime) - Now(item.type);
  // Strictly below zero, so a countdown with exactly zero left runs on until a later update.
  if (item.timeSpan < TimeSpan()) {
    // A copy of the action runs, so a handler can register a new one for the same countdown
    // without destroying itself midway.
    Guarded(kTag, Action(m_onCountDownCompleteMap[name]));
    m_removeKeys.push_back(name);
  }
}

void CountDownManager::ApplyRemovals() {
  for (const std::string& name : std::exchange(m_removeKeys, {})) {
    m_coundDownMaps.Remove(name);
    ++m_saveRequestCount;
  }
}

void CountDownManager::Flush() {
  // Before Load the map is still empty, and a queued removal would otherwise cause that empty list
  // to be written over the stored one.
  if (needInit) {
    return;
  }
  ApplyRemovals();
  if (m_saveRequestCount > 0) {
    Save();
  }
}

void CountDownManager::Save() {
  m_saveRequestCount = 0;
  DB::SetString(COUNT_DOWN_KKEY, ToJsonText(JsonTemplate<CountDownItem>{m_coundDownMaps.Values()}));
}

DateTime CountDownManager::Now(CountDownType type) const {
  if (type == CountDownType::LocalUTC) {
    return GlobalVars::TimeUtcNow();
  }
  // With an interval of -120, a local time of 10:00:00 counts as 09:58:00 for the server type.
  return GlobalVars::TimeNow().AddSeconds(type == CountDownType::Server ? m_ServerToLocalInterval : 0);
}

bool CountDownManager::StartCountDown(const std::string& key, int intervalSecond, CountDownType type) {
  if (Contains(key, "_")) {
    throw std::invalid_argument("key can not use '_' !");
  }
  if (needInit) {
    return false;
  }
  const TimeSpan interval = TimeSpan::FromSeconds(intervalSecond);
  // A running countdown with the same key and type starts over. The full interval serves as the
  // time left until the next update measures it.
  m_coundDownMaps[NameOf(key, type)] = {key, (Now(type) + interval).Ticks(), type, interval};
  ++m_saveRequestCount;
  return true;
}

void CountDownManager::RemoveCountDown(const std::string& key, CountDownType type) {
  // Takes effect at the next Update or Flush; until then the countdown is still found.
  m_removeKeys.push_back(NameOf(key, type));
}

void CountDownManager::OnComplete(const std::string& key, CountDownType type, Action action) {
  // One action per countdown, and a later one replaces it. Actions are not saved, so they have to
  // be registered again in every run.
  m_onCountDownCompleteMap[NameOf(key, type)] = std::move(action);
}

bool CountDownManager::HasCountDown(const std::string& key, CountDownType type) const {
  return m_coundDownMaps.Contains(NameOf(key, type));
}

TimeSpan CountDownManager::GetCountDownValue(const std::string& key, CountDownType type) const {
  const CountDownItem* item = m_coundDownMaps.Find(NameOf(key, type));
  // The value is as old as the last update. The minimum marks a missing countdown, which differs
  // from one with zero left.
  return item ? item->timeSpan : TimeSpan::Min();
}

std::string CountDownManager::GetCountDownStr(const std::string& key, CountDownType type, bool showDay) const {
  // Raises the minimum of a missing countdown to zero, so it reads like one that has run out.
  const TimeSpan left = std::max(GetCountDownValue(key, type), TimeSpan());
  // With showDay, 3 days and 5 hours is shown as 3 and the word for days, while 2 days and 23
  // hours goes to the clock format.
  if (showDay && left.Days() >= kFewestDaysShownAlone) {
    return Format("{0} {1}", left.Days(), LocalizationManager::GetLocalizationStr("Text_Day"));
  }
  return StringHelper::GetTimeCountDownString(left);
}

int CountDownManager::TodayTimeRemainingSecond() {
  // Counts to local midnight: at 23:00:00 it gives 86400 - 82800 = 3600. Fractions of the elapsed
  // second are dropped, so the result runs from 86400 down to 1.
  return static_cast<int>(kTicksPerDay / kTicksPerSecond - GlobalVars::TimeNow().TimeOfDay().Ticks() / kTicksPerSecond);
}

}  // namespace lh
