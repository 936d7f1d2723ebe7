#pragma once

#include "platform/core/callback.h"
#include "platform/core/json.h"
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
  /// The current value of every tagged field under its cloud key, for the registration of a new account.
  // TODO(cloud): the tagged fields' values.
  JsonObject GetNeedSyncData() const { return {}; }
  /// The merge from the cloud; the callback runs at its end.
  // TODO(cloud): the merge.
  void SyncDataToClient(const Action& callback) { callback(); }
  /// The merge into the cloud's record.
  // TODO(cloud): the merge.
  void SyncDataToCloud() {}
};

}  // namespace lh
