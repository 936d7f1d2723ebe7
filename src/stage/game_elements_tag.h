#pragma once

#include <string_view>

#include "stage/game_elements.h"

namespace lh {

/// What tools show of an element kind: a short label, and whether the kind is listed in tabular exports. The game
/// itself never reads it.
struct GameElementsTag {
  /// The annotation of a kind; null for a value that names no kind.
  static const GameElementsTag* GetTag(GameElements element);

  std::string_view name;
  bool inCsv = false;
};

}  // namespace lh
