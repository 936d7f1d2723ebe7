#pragma once

#include "framework/app/state.h"

namespace lh {

/// Knows the two home states: the map and the menu.
class MapStateSelector {
 public:
  // TODO(shell): true for the two home states, once they exist.
  static bool IsMapState(Ref<State> /*state*/) { return false; }
};

}  // namespace lh
