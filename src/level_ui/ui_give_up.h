#pragma once

#include "framework/ui/ui_window.h"
#include "level_ui/fail_boards.h"

namespace lh {

class Text;

/// Asks before the player leaves a level that is still running: the goals still wanted, the heart (or on a timed
/// level, the reward) that leaving costs, and the win-streak boards. Confirming first shows, one per press, each
/// streak that a loss would end; cancelling goes back to the level.
class UIGiveUp final : public UIWindow {
 public:
  void OnBackKey() override;
  void OnClickSure();

 private:
  static constexpr float kUnpauseDelay = 3;

  void OnCreate() override;
  void OnPreShow() override;
  void OnPreHide() override;
  void OnHideOver() override;
  void OnUpdate() override;

  void ShowLossText();

  Ref<Node> collectBoard;
  Ref<Node> heartBoard;
  Ref<Node> heartLeft;
  Ref<Node> heartRight;
  Ref<Node> rewardBoard;
  Ref<Node> npc;
  MissingTargets m_targets;
  StreakBoards m_streaks;
};

}  // namespace lh
