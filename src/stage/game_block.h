#pragma once

#include "platform/core/ref.h"
#include "stage/game_elements.h"

namespace lh {

/// A tile: the piece, special piece or loose obstacle that stands in a cell and falls from one to the next.
// TODO(stage): its state, colour, hit points and view.
class GameBlock : public Tracked {
 public:
  /// `None` while the tile is free.
  GameElements element = GameElements::None;
};

}  // namespace lh
