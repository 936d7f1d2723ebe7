#pragma once

#include "platform/services/app_analytics.h"

namespace lh {

/// Starts the general analytics service, and queues the game's events for it.
// TODO(shell): the start-up, the event queue and the user properties.
class FireBaseDimension {
 public:
  /// `Available` once the service has started. Remote flags are fetched only then.
  static inline DependencyStatus state = DependencyStatus::UnavailableOther;
};

}  // namespace lh
