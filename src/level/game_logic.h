#pragma once

#include <memory>

#include "level/game_flow.h"
#include "platform/core/ref.h"

namespace lh {

class GameArea;

/// The level controller: it sets up the level of `GlobalVars::CurStageData` and runs it. The level state owns it.
class GameLogic : public Tracked {
 public:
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
