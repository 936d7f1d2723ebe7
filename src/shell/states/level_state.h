#pragma once

#include <memory>

#include "framework/app/state.h"

namespace lh {

class GameLogic;

/// What the two states that play a level have in common: they own the level controller, and tick it. No level is
/// started without a stage record; the player is told instead.
class LevelState : public State {
 public:
  LevelState();
  ~LevelState() override;

 protected:
  static constexpr const char* kGameBundle = "ui/ui_game";
  static constexpr const char* kElementBundle = "ui/ui_element";
  static constexpr const char* kAddStepDrawBundle = "ui/ui_addstepdraw";

  void OnUpdate() override;
  /// Where the player goes after hearing that there is no level to play.
  virtual void LeaveWithoutLevel() = 0;

  void SubscribeLevelBundles(bool autoLoadElementAtlas);
  /// Sets up the level of `GlobalVars::CurStageData`.
  void LoadGame();
  void StartGame();
  void UnloadGame();

 private:
  std::unique_ptr<GameLogic> m_logic;
};

}  // namespace lh
