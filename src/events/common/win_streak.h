#pragma once

#include <string_view>
#include <vector>

#include "events/rewards/common_reward.h"

namespace lh {

/// What the two win-streak events (the rocket and the sailing boat) share: the items of a streak step from their
/// settings, and the reports of the steps reached and of the items handed out.
class WinStreak {
 public:
  /// The rewards of the entry for `streak`; with several entries for one streak the last one counts, and a streak
  /// that the list leaves out has none. `Config` has `level` and `rewards`.
  template <class Config>
  static std::vector<CommonReward> RewardsOf(const std::vector<Config>& configs, int streak) {
    std::vector<CommonReward> rewards;
    for (const Config& config : configs) {
      if (config.level == streak) {
        rewards = config.rewards;
      }
    }
    return rewards;
  }

  /// Reports the step `streak` as `prefix` + streak, once a login day: the key of that name remembers it.
  static void ReportReached(std::string_view tag, std::string_view prefix, int streak);
  /// Begins a new login day for the steps 1 to `fullStreak`.
  static void ResetReports(std::string_view prefix, int fullStreak);
  /// Reports one item unit handed out at a level's start, as `currency` + the item's number.
  static void ReportItem(std::string_view currency, GameItem item);
  /// An event that both analytics services hear.
  static void LogEvent(std::string_view name);
};

}  // namespace lh
