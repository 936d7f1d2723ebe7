#pragma once

#include <string_view>

#include "platform/core/callback.h"

namespace lh {

class State;

/// Small steps of loading that several of the game's states take alike.
class StateSteps {
 public:
  /// What happens behind the loading curtain.
  struct Curtain {
    Action onCovered;  ///< It covers the screen.
    Action onLoaded;   ///< The state has loaded, and the curtain is about to lift.
    Action onLifted;
  };

  /// Draws the curtain. The state does not count as loaded before the curtain has had its time.
  static void LoadBehindCurtain(State& state, const Curtain& steps);

  /// Puts the two scene roots and their cameras into `GlobalVars`.
  static void FindSceneRoots();

  /// Makes the player's next stage the current one, unless it is already. The record is empty if it cannot be had.
  static void LoadAvailableStage();

  /// Reports how long the state took to load, and whether it was this build's first load under that name.
  static void LogLoadTime(const State& state, std::string_view name);
};

}  // namespace lh
