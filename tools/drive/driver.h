#pragma once

#include <cstdint>
#include <string>

#include "platform/core/date_time.h"
#include "platform/core/math.h"
#include "platform/device/launch_options.h"

namespace lh::drive {

struct DriverOptions {
  LaunchOptions launch;
  int32_t seed = 1;
  DateTime utc_now = DateTime(2026, 1, 31, 9, 0, 0);
  IVec2 size{1280, 720};
  /// Empty for standard input.
  std::string script;
};

/// Plays a script, printing a line for each command, and returns the program's exit code. The game runs in a child
/// process, and each `restart` gets a new one, so that nothing but saved data, the clock and the script's own settings
/// carries over.
int Drive(DriverOptions options);

}  // namespace lh::drive
