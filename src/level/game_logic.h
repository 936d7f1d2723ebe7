#pragma once

#include <memory>

#include "level/game_flow.h"
#include "platform/core/ref.h"
#include "stage/board_size.h"

namespace lh {

class GameArea;

/// The level controller: it sets up the level of `GlobalVars::CurStageData` and runs it. The level state owns it.
class GameLogic : public Tracked {
 public:
  static constexpr int BlockCountX = kBoardColumns;
  static constexpr int BlockCountY = kBoardRows;

  // The rectangle that the stage uses, with both ends included.
  // TODO(level): measure it as the level is set up.
  static inline int BlockXStart = 0;
  static inline int BlockXEnd = BlockCountX - 1;
  static inline int BlockYStart = 0;
  static inline int BlockYEnd = BlockCountY - 1;

  /// From the constructor until `UnloadGame`.
  static inline Ref<GameLogic> Instance;

  /// The booster that doubles every flying bomb is in use.
  bool IsUsingDoubleFly = false;

  // TODO(level): refuse a second instance; build the board.
  GameLogic() { Instance = this; }

  /// A negative seed leaves the choice to the stage.
  // TODO(level): set up, open, run and clear the level.
  void Init(int /*seed*/) {}
  void PlayStartEffect() {}
  void Update() {}
  void UnloadGame() { Instance = nullptr; }

  std::shared_ptr<GameArea> gameArea;
  TGameFlow m_gameFlow = TGameFlow::EGameState_UnStart;
};

}  // namespace lh
