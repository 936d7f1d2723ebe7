#pragma once

#include <array>

#include "framework/ui/ui_window.h"
#include "platform/core/callback.h"
#include "platform/core/ref.h"

namespace lh {

class ClipPlayer;
class Image;
class Node;
class Text;

/// The room's progress bar, over the home while the player builds: the pieces built against the room's, with a marker
/// for each milestone. A new piece sends a glow from its place to the head of the bar, which then grows; a milestone
/// reached turns its marker complete, and its box flies off to open in the reward window.
class UIBuildProgressReward final : public UIWindow {
 public:
  /// Seconds that the bar takes to grow by one piece.
  static constexpr float progressGrowDuration = 0.5f;
  static constexpr int kMarkers = 3;

  /// One milestone's marker on the bar.
  struct ArrowObject {
    Ref<Node> trans;
    Ref<Node> arrowImg;
    Ref<Node> arrowComplete;
    Ref<Text> count;

    void SetCount(int value) const;
    void SetCompleteActive(bool complete) const;
    /// Turns complete, then runs `done`.
    void PlayAgile(Action done) const;
    void ResetAnimation() const;
  };

  /// Shows the bar as it stands, held up while the player looks around the room.
  void ShowProgress();
  void RefreshView();
  /// The bar grows by the piece just built.
  void RefreshProgress();
  /// The box of the milestone being paid flies off and opens in the reward window.
  void PlayRewardEffect();
  /// Hides unless held, glowing or growing.
  void TryHide();
  void SetHanging(bool hanging) { needHanging = hanging; }

  /// Stays up while the player looks around the room.
  bool needHanging = false;

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  void SetFill(float fill);
  void OnGlowArrived(Ref<Node> glow);
  void OnGrown();
  void OpenBox(int box, Ref<Node> flier);
  void OnBoxGone();

  std::array<ArrowObject, kMarkers> arrowObjects;
  Ref<Image> progressBar;
  Ref<Node> progressHead;
  Ref<Node> m_boxMoveTarget;
  float progressWidth = 0;
  float m_startProgress = -1;
  float m_endProgress = 0;
  float passTime = 0;
  bool m_growProgress = false;
  int playingGlow = 0;
};

}  // namespace lh
