#pragma once

// What the sources of the eat queue share: the level controller when there is one, and the board timings.

#include <algorithm>
#include <vector>

#include "level/game_logic.h"
#include "stage/config/match_config.h"

namespace lh::eating {

template <class T>
bool Contains(const std::vector<T>& list, const T& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

/// The level controller, or null on a board that plays without one.
inline GameLogic* Controller() {
  return GameLogic::Instance.Get();
}

/// The board timings of the loaded settings; their defaults before the settings are loaded.
inline const MatchConfig& Timing() {
  static const MatchConfig defaults;
  const MatchConfig* loaded = MatchConfig::Instance();
  return loaded ? *loaded : defaults;
}

}  // namespace lh::eating
