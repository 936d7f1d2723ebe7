#pragma once

#include <string>

#include "cloud/cloud_user.h"
#include "platform/core/callback.h"

namespace lh {

/// The game's account in the cloud.
class CloudGameUser : public CloudUser {
 public:
  /// Deletes the account with that login name on the backend; `onSuccess` runs once it is gone.
  // TODO(cloud): run "clear_user1", clear the custom keys, and log out on success.
  void Clear1(const std::string& /*loginName*/, Action /*onSuccess*/, Action /*onFailure*/) {}
};

}  // namespace lh
