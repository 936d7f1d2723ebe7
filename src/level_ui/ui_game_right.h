#pragma once

#include "platform/core/ref.h"

namespace lh {

/// The panel at the right of a level: the boosters, and where a collected chest flies to.
class UIGameRight : public Tracked {
 public:
  static inline Ref<UIGameRight> Instance;

  // TODO(level_ui): fly the chest from the cell to the panel.
  void CollectSupriseChestEffect(int /*x*/, int /*y*/) {}
};

}  // namespace lh
