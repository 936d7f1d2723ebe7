#pragma once

#include "platform/core/ref.h"

namespace lh {

class LocalUser;

/// Merges the player's profile with its copy in the cloud. `CloudLoginManager` makes and owns it.
class CloudSyncManager : public Tracked {
 public:
  static inline Ref<CloudSyncManager> Instance;

  CloudSyncManager() { Instance = this; }

  // TODO(cloud): register the profile's tagged fields.
  void SetSyncLocalObject(LocalUser& /*localUser*/) {}
};

}  // namespace lh
