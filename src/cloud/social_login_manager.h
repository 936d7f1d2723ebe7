#pragma once

#include "platform/core/ref.h"

namespace lh {

/// Signs the player in with a social account. `CloudLoginManager` makes and owns it.
class SocialLoginManager : public Tracked {
 public:
  static inline Ref<SocialLoginManager> Instance;

  // TODO(cloud): refuse a second instance.
  SocialLoginManager() { Instance = this; }

  // TODO(cloud): ask the current login adapter.
  bool HasLogined() const { return false; }
};

}  // namespace lh
