/*
 * Stores one JSON record of flags and day numbers under a single key. Setting or clearing a flag
 * loads the whole record, changes it and writes it back; nothing is cached between calls.
 */
#include "shell/time/per_day_logic_manager.h"

#include "shell/data/db.h"
#include "shell/data/global_vars.h"

namespace lh {
namespace {

constexpr std::string_view kStoreKey = "PerDayItems";

}  // namespace

int PerDayLogicManager::GetToday() {
  return (GlobalVars::TimeNow() - DateTime(2000, 1, 1)).Days();
}

PerDayLogicManager::PerDayItems PerDayLogicManager::Load() {
  return TryFromJsonText<PerDayItems>(DB::GetString(kStoreKey)).value_or(PerDayItems());
}

void PerDayLogicManager::Save(PerDayItems record) {
  DB::SetString(kStoreKey, ToJsonText(record));
}

void PerDayLogicManager::SetTodayExcute(const std::string& flag) {
  PerDayItems record = Load();
  record[flag] = GetToday();
  Save(std::move(record));
}

bool PerDayLogicManager::IsTodayExcuted(const std::string& flag) {
  const PerDayItems record = Load();
  // A later stored day counts as well: with 9000 stored, a clock set back to day 8999 still finds
  // the gate passed.
  return record.Contains(flag) && record.At(flag) >= GetToday();
}

void PerDayLogicManager::ClearTodayExcute(const std::string& flag) {
  if (PerDayItems record = Load(); record.Remove(flag)) {
    Save(std::move(record));
  }
}

}  // namespace lh
