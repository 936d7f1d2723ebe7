#pragma once

#include "framework/ui/ui_window.h"
#include "platform/core/ref.h"

namespace lh {

class ClipPlayer;

/// Between the last step and the offer of more: a board with a figure tells the player that the steps ran out, and
/// slides away after a while or at a tap. Then a tap anywhere opens the offer. Without the board, only the line that
/// asks for a tap shows, so that the player can look at the board first.
class UIStepLimit final : public UIWindow {
 public:
  void ShowBoard(bool show) { m_showBoard = show; }
  /// Opens the offer once the board has gone; while it stays, shortens it to this frame.
  void OnBackKey() override;
  bool ShowMask() override { return false; }

  /// Shows the board with its figure; set by the opener before the pop.
  bool m_showBoard = false;

 private:
  static constexpr float kContinueDelay = 0.5f;

  void OnCreate() override;
  void OnPreShow() override;
  void OnPreHide() override;
  void OnUpdate() override;

  void HideBoard();
  void ShowContinue();

  Ref<ClipPlayer> m_anim;
  Ref<Node> m_bg;
  Ref<Node> m_npc;
  Ref<Node> m_continue;
  float m_duration = 0;
  float m_startTime = 0;
};

}  // namespace lh
