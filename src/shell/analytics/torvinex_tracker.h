#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/event.h"

namespace lh {

/// Starts the analytics services and the remote flags once it is known where the install came from, and sorts the
/// player into the analytics dimensions.
class TorvinexTracker {
 public:
  struct TrackerItem {
    std::string eventName;
    std::string value_str;
    double value_double = 0;
    int64_t value_long = 0;
  };

  /// Takes the attribution service's answer. Anything but a JSON object is ignored, and nothing starts in this run.
  static void LoadInstallData(const std::string& conversionData);
  static void Init_GA_TD();

  /// A step of the funnel through a new player's first run.
  static void OnceStepTracker(std::string_view stepName);
  /// Only an event without parameters is reported.
  static void LogEvent(std::string_view key, const std::vector<TrackerItem>& parameters = {});

  /// The bracket of the days since the first start, such as "Day5-10".
  static std::string GetPlayDays();
  /// Whether the target contains any of the list's parts, which commas keep apart. Case does not matter.
  static bool Contains(std::string_view target, std::string_view checkList);

  /// With the media source, the campaign and its id; the first two are empty for an organic install.
  static inline Event<const std::string&, const std::string&, const std::string&> OnLoadAFInstallData;
};

}  // namespace lh
