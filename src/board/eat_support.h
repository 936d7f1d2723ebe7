#pragma once

// What the sources of the eat queue share: the level controller when there is one, and the board timings.

#include <algorithm>
#include <vector>

#include "board/game_area.h"
#include "board/grid_eating.h"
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

/// The layer of the cell that the element's kind uses; null off the board, in a hole, or for a kind without a layer.
inline GridData* LayerOf(GameArea& area, int x, int y, GameElements element) {
  return area.HasGridDatas(x, y) && area.GetElementLayerIndex(element) > 0 ? &area.LayerOf(x, y, element) : nullptr;
}

inline const GridData* LayerOf(const GameArea& area, int x, int y, GameElements element) {
  return LayerOf(const_cast<GameArea&>(area), x, y, element);
}

/// The start phase runs once, at a start time above 0.
inline bool StartIsDue(const GameArea::GridEatingItem& item, float now) {
  return item.m_animStartTime > 0 && item.m_animStartTime <= now;
}

/// What every start phase ends with.
inline void RunTail(GameArea::GridEatingItem& item) {
  item.CompleteStart();
  if (item.clearGrid) {
    item.EatCompleteNow();
  }
}

/// The board timings of the loaded settings; their defaults before the settings are loaded.
inline const MatchConfig& Timing() {
  static const MatchConfig defaults;
  const MatchConfig* loaded = MatchConfig::Instance();
  return loaded ? *loaded : defaults;
}

}  // namespace lh::eating
