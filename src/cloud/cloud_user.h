#pragma once

#include <cstdint>
#include <string>

#include "platform/core/wall_clock.h"

namespace lh {

/// An account in the cloud.
class CloudUser {
 public:
  /// In UTC.
  // TODO(cloud): correct it by the offset measured against the server.
  DateTime ServerTime() const { return WallClock::UtcNow(); }
  /// The build number that last wrote the save.
  // TODO(cloud): read it from the account's record.
  int AppVer = 0;
  /// The player's number in the cloud, shown to support.
  // TODO(cloud): read it from the account's record.
  int64_t NumberId = 0;
  /// A field of the account's save; empty for one it lacks.
  // TODO(cloud): the fields of the account's record.
  std::string GetString(const std::string& /*key*/) const { return {}; }
};

}  // namespace lh
