#pragma once

#include <cstddef>
#include <iterator>
#include <span>
#include <utility>

#include "board/game_area.h"
#include "board/obstacle_lists.h"

namespace lh {

namespace detail {

/// Whether the cell holds the kind, as `GameArea::HasGridElement` answers; the kind is fixed where it is asked.
template <GameElements Kind>
bool CellHolds(const GameArea& area, std::span<const GridData> layers, int x, int y) {
  if constexpr (IsFootprintKind(Kind)) {
    return InFootprintOf(area, Kind, x, y);
  } else {
    const auto layer = static_cast<size_t>(area.ElementLayerIndex[static_cast<size_t>(Kind)]);
    return layer > 0 && layer < layers.size() && layers[layer].element == Kind && layers[layer].hp > 0;
  }
}

}  // namespace detail

/// The first of the kinds that `GameArea::HasGridElement` finds in the cell, or `None`. The side hits, a hit's first
/// layer and a tile's blockers ask this of every cell that a search of the tester looks at, so the kinds are a
/// list fixed where they are asked: each is looked for on its own layer or in its own obstacles' list, with no
/// look-up of how to find it.
template <const auto& Kinds>
[[gnu::flatten]] GameElements FirstGridElement(const GameArea& area, int x, int y) {
  if (!area.HasGridDatas(x, y)) {
    return GameElements::None;
  }
  const std::span<const GridData> layers(area.GridDatas[x][y]->Grids);
  GameElements found = GameElements::None;
  const auto askInTurn = [&]<size_t... Index>(std::index_sequence<Index...>) {
    // Stops at the first kind held.
    (void)((detail::CellHolds<Kinds[Index]>(area, layers, x, y) && (found = Kinds[Index], true)) || ...);
  };
  askInTurn(std::make_index_sequence<std::size(Kinds)>{});
  return found;
}

}  // namespace lh
