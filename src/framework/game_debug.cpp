/*
 * Builds the log lines and picks where they go: ordinary lines and develop-mode errors to the
 * engine log, the rest to the crash reporter.
 */
#include "framework/game_debug.h"

#include "framework/app/app.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/scene/time.h"
#include "platform/services/crash_reporter.h"

namespace lh {
namespace {

// Tag "Shop" and message "open" give "<Shop>---[time]---open", with the time taken at the call.
std::string Stamped(std::string_view tag, std::string_view message) {
  return Format("<{0}>---[{1}]---{2}", tag, Time::Now(), message);
}

}  // namespace

void GameDebug::Log(std::string_view tag, std::string_view message) {
  if (!CloseLog && App::DevelopMode()) {
    // The `lh::` is needed: inside this class a bare `Log` means the method itself.
    lh::Log::Info(Stamped(tag, message));
  }
}

void GameDebug::LogError(std::string_view tag, std::string_view message) {
  if (App::DevelopMode()) {
    lh::Log::Error(Stamped(tag, message));
  } else {
    // `BuglyLogError` puts nothing between its two parts, so the dashes are added to the tag here.
    BuglyLogError(Format("<{0}>---", tag), message);
  }
}

void GameDebug::DebugTrace(std::string_view tag, std::string_view message) {
  CrashReporter::Get().Write(CrashSeverity::Info, Stamped(tag, message));
}

void GameDebug::BuglyLog(std::string_view tag, std::string_view message) {
  CrashReporter::Get().Write(CrashSeverity::Info, std::string(tag).append(message));
}

void GameDebug::BuglyLogError(std::string_view tag, std::string_view message) {
  CrashReporter::Get().Write(CrashSeverity::Error, std::string(tag).append(message));
}

}  // namespace lh
