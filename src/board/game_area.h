#pragma once

#include <array>
#include <cstdint>

#include "board/game_random.h"
#include "platform/core/ref.h"
#include "stage/board_size.h"
#include "stage/stage_data.h"

namespace lh {

class GameBlock;

/// The board of a level.
// TODO(board): the cells and the rules.
class GameArea {
 public:
  /// The index of the first target that counts this element in this colour, or -1.
  int32_t GetCollectTargetIndex(GameElements element, TBlockColor color) const;

  // TODO(board): look at the cell's layers and the obstacle lists.
  bool HasGridElement(int32_t /*x*/, int32_t /*y*/, GameElements /*element*/) const { return false; }

  int leftSteps = 0;
  std::array<CollectItem, StageData::kTargetSlots> CollectTargets;
  /// By column, then row; empty where a cell has no tile.
  std::array<std::array<Ref<GameBlock>, kBoardRows>, kBoardColumns> m_blocks;
  GameRandom m_gameRandom;
};

}  // namespace lh
