/*
 * Hands each log line to the installed sink, or writes it to standard error with a prefix for its
 * level. Error lines reach the watcher first, whichever way they then go. The sink and the watcher
 * are shared by the whole process and created on first use.
 */
#include "platform/core/log.h"

#include <fmt/format.h>

#include <array>
#include <cstdio>

namespace lh {
namespace {

// Indexed by the value of `LogLevel`, so the order must match that enumeration.
constexpr std::array kPrefixes = {"", "warning: ", "content: ", "error: "};

// Never freed, so that destructors can log while the process ends.
Log::Sink& CurrentSink() {
  static Log::Sink& sink = *new Log::Sink;
  return sink;
}

Callback<void(std::string_view)>& ErrorWatcher() {
  static auto& watcher = *new Callback<void(std::string_view)>;
  return watcher;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
  if (level == LogLevel::Error) {
    ErrorWatcher()(line);
  }
  if (CurrentSink()) {
    CurrentSink()(level, line);
    return;
  }
  std::fputs(fmt::format("{}{}\n", kPrefixes[static_cast<size_t>(level)], line).c_str(), stderr);
}

Log::Sink Log::SetSink(Sink sink) {
  return std::exchange(CurrentSink(), std::move(sink));
}

void Log::SetErrorWatcher(Callback<void(std::string_view)> watcher) {
  ErrorWatcher() = std::move(watcher);
}

void detail::LogEscaped(std::string_view where, const std::exception& error) {
  Log::Error(fmt::format("{}: {}", where, error.what()));
}

}  // namespace lh
