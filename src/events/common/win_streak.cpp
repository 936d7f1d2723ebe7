/*
 * Reports streak steps once each by keeping a flag in the store under the same text that names the
 * event. ReportReached sets the flag and ResetReports clears it, so both must be given the same
 * prefix.
 */
#include "events/common/win_streak.h"

#include <string>

#include "framework/game_debug.h"
#include "shell/analytics/fire_base_dimension.h"
#include "shell/analytics/ga.h"
#include "shell/data/db.h"

namespace lh {
namespace {

std::string StepKey(std::string_view prefix, int streak) {
  return std::string(prefix) + std::to_string(streak);
}

}  // namespace

void WinStreak::ReportReached(std::string_view tag, std::string_view prefix, int streak) {
  const std::string key = StepKey(prefix, streak);
  if (DB::GetInt(key, 0) != 0) {
    return;
  }
  GameDebug::Log(tag, key);
  LogEvent(key);
  DB::SetInt(key, 1);
}

void WinStreak::ResetReports(std::string_view prefix, int fullStreak) {
  // Steps count from 1 up to and including fullStreak. A flag for a step outside that range stays
  // set and keeps its report silent.
  for (int streak = 1; streak <= fullStreak; ++streak) {
    DB::SetInt(StepKey(prefix, streak), 0);
  }
}

void WinStreak::ReportItem(std::string_view currency, GameItem item) {
  // Each call reports a value of 1, so several units need several calls. Unlike LogEvent, this
  // goes to one service only.
  FireBaseDimension::LogEvent(
      FireBaseDimension::Spend_Virtual_Currency,
      {{"virtual_currency_name", StepKey(currency, static_cast<int>(item))}, {FireBaseDimension::Value, int64_t{1}}});
}

void WinStreak::LogEvent(std::string_view name) {
  GA::LogEvent(name);
  FireBaseDimension::LogEvent(name);
}

}  // namespace lh
