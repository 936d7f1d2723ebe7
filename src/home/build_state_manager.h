#pragma once

#include "platform/core/ref.h"

namespace lh {

/// Knows how far the building of the current room has come.
class BuildStateManager : public Tracked {
 public:
  static inline Ref<BuildStateManager> Instance;

  BuildStateManager() { Instance = this; }

  // TODO(home): the build states.
};

}  // namespace lh
