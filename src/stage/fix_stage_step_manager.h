#pragma once

#include "platform/core/ref.h"

namespace lh {

/// Corrects the levels' steps for each cohort of players.
class FixStageStepManager : public Tracked {
 public:
  static inline Ref<FixStageStepManager> Instance;

  FixStageStepManager() { Instance = this; }

  // TODO(stage): read the step tables.
  void LoadConfig() {}
};

}  // namespace lh
