#pragma once

#include <exception>
#include <string_view>

#include "platform/core/callback.h"

namespace lh {

enum class LogLevel { Info, Warning, ContentFault, Error };

/// The engine log. Lines go to standard error unless a sink takes them.
class Log {
 public:
  using Sink = Callback<void(LogLevel, std::string_view)>;

  static void Info(std::string_view line) { Write(LogLevel::Info, line); }
  static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
  static void Error(std::string_view line) { Write(LogLevel::Error, line); }

  /// Content that is missing or does not fit. The game plays on; tests and the driver count it as an error.
  static void ContentFault(std::string_view line) { Write(LogLevel::ContentFault, line); }

  static void Write(LogLevel level, std::string_view line);

  /// Returns the sink that this one replaces.
  static Sink SetSink(Sink sink);

  /// Also gets every error line, wherever that goes; for the crash reporter.
  static void SetErrorWatcher(Callback<void(std::string_view)> watcher);
};

namespace detail {
void LogEscaped(std::string_view where, const std::exception& error);
}

/// Runs a call into game code. An exception is logged as an error instead of passed on; the result is then false.
template <class F>
bool Guarded(std::string_view where, F&& call) {
  try {
    call();
    return true;
  } catch (const std::exception& error) {
    detail::LogEscaped(where, error);
    return false;
  }
}

}  // namespace lh
