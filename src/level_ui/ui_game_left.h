#pragma once

#include "platform/core/ref.h"

namespace lh {

/// The panel at the left of a level: the steps and the collect targets.
class UIGameLeft : public Tracked {
 public:
  static inline Ref<UIGameLeft> Instance;

  // TODO(level_ui): show the target's new count.
  void RefreshCollectTarget(int /*index*/, int /*added*/) {}
  // TODO(level_ui): the steps counter's flash after a move of special pieces.
  void PlayStepEffect() {}
};

}  // namespace lh
