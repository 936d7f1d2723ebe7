#pragma once

#include "platform/core/ref.h"

namespace lh {

/// The door to the objects that the cloud keeps.
class CloudStore : public Tracked {
 public:
  static inline Ref<CloudStore> Instance;

  CloudStore() { Instance = this; }

  // TODO(cloud): the requests.
};

}  // namespace lh
