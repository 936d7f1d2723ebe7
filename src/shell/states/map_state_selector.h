#pragma once

#include <memory>

#include "framework/app/state.h"

namespace lh {

/// Chooses between the two home states, the map and the menu, by the switch `MenuMode_Android`.
class MapStateSelector {
 public:
  /// A new home state, for `App::ChangeState` or `App::ReloadState`. The switch is read anew every time.
  static std::shared_ptr<State> GetMapState();

  static bool IsMenuMode();
  static bool IsMapMode() { return !IsMenuMode(); }

  /// True for either home state, and false for none.
  static bool IsMapState(Ref<State> state);
};

}  // namespace lh
