#pragma once

#include "shell/states/level_state.h"

namespace lh {

/// The state in which a level is played. It sets the level up behind the loading curtain, and starts it once the
/// curtain has gone. Change to it from the home; reload it to go straight on to the next level.
class GameState : public LevelState {
 protected:
  void OnLoadComplete() override;
  void OnFirstLoadStart() override;
  void OnSecondLoadStart() override;
  void OnUnLoad() override;
  void LeaveWithoutLevel() override;

 private:
  void SubscribeBundles();
  void DrawCurtain();
  void OnCovered();
  void OnStateReload();
  static void DestroyHomeWindows();
};

}  // namespace lh
