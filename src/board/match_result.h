#pragma once

#include "board/game_area.h"
#include "stage/game_elements.h"
#include "stage/position.h"

namespace lh {

/// What the shape test found at one cell: whether the cell is part of a match, how many cells the match holds, and
/// which special piece it leaves where. The matched cells themselves are in the board's `allEatBlockPos`, until the
/// next test.
class GameArea::MatchResult {
 public:
  /// Every field at its zero value.
  static const MatchResult Empty;

  /// No match: nothing to make, and only the tested cell counted.
  static MatchResult None() { return {Position::UnAvailablePos, GameElements::Block, 1, false}; }

  /// `UnAvailablePos` when the match makes no special piece.
  Position genPos;
  /// `Block` when the match makes no special piece.
  GameElements genElement = GameElements::None;
  /// The cells recorded in `allEatBlockPos`, the tested one included.
  int totalSameColorCount = 0;
  bool reslut = false;
};

inline const GameArea::MatchResult GameArea::MatchResult::Empty{};

/// A matched cell and when it matched. Nothing fills these yet; the type is kept for whoever records match times.
struct GameArea::MatchPoint {
  int x = 0;
  int y = 0;
  float matchTime = 0;
};

}  // namespace lh
