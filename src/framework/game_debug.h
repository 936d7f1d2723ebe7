#pragma once

#include <string_view>

namespace lh {

/// The game's one way to log. The tag is, as a rule, the caller's class name.
class GameDebug {
 public:
  /// An ordinary line, written in develop mode only.
  static void Log(std::string_view tag, std::string_view message);

  /// To the engine log in develop mode, and to the crash reporter otherwise.
  static void LogError(std::string_view tag, std::string_view message);

  /// A breadcrumb that goes with later crash reports, in every mode.
  static void DebugTrace(std::string_view tag, std::string_view message);

  /// Straight to the crash reporter, with nothing between tag and message.
  static void BuglyLog(std::string_view tag, std::string_view message);
  static void BuglyLogError(std::string_view tag, std::string_view message);

  /// Silences `Log`, and nothing else.
  static inline bool CloseLog = false;
};

}  // namespace lh
