#pragma once

#include <string>

#include "platform/core/callback.h"

namespace lh {

/// Signs the player in with a social account. `CloudLoginManager` makes and owns it.
class SocialLoginManager : public Tracked {
 public:
  static constexpr int kFacebook = 0;
  static constexpr int kApple = 1;
  static constexpr int kGoogle = 2;

  static inline Ref<SocialLoginManager> Instance;

  // TODO(cloud): refuse a second instance.
  SocialLoginManager() { Instance = this; }

  // TODO(cloud): ask the current login adapter.
  bool HasLogined() const { return false; }
  /// The platform's id of the player signed in.
  // TODO(cloud): ask the current login adapter.
  std::string GetSocialLoginID() const { return {}; }
  // TODO(cloud): cancel the adapter's sign-in.
  void CancelSDKLogin() {}

  /// The callbacks are kept, and run again whenever a later login succeeds or fails.
  // TODO(cloud): sign in through the adapter of that platform.
  void Login(Action /*onSuccess*/, Action onFailure, int /*platform*/) { onFailure(); }

  // TODO(cloud): step the login adapter.
  void Update() {}
};

}  // namespace lh
