#pragma once

#include "home/story/actions/story_actions.h"
#include "platform/anim/tween.h"

namespace lh {

/// Zooms the room's camera onto a piece, and waits for the move to end.
class FsmFocusFurnitureStart final : public StoryAction {
 public:
  explicit FsmFocusFurnitureStart(const StoryStepValues& values);
  void OnEnter() override;

 private:
  int32_t m_furnitureId;
};

/// Takes the camera back to the whole room.
class FsmFocusFurnitureEnd final : public StoryAction {
 public:
  explicit FsmFocusFurnitureEnd(const StoryStepValues& /*values*/) {}
  void OnEnter() override;
};

/// Shakes the room's camera (and the story's windows), or looks from one edge of a picture wider than the screen to
/// the other. It goes on at once, or once the effect has ended.
class FsmCameraEffect final : public StoryAction {
 public:
  explicit FsmCameraEffect(const StoryStepValues& values);
  void OnEnter() override;

 private:
  static constexpr float kShakeSeconds = 0.6f;
  static constexpr float kShakeStrength = 20;
  /// The windows move in pixels, the camera in the room's units.
  static constexpr float kWindowShakeFactor = 5;
  static constexpr int kShakeVibrations = 15;
  static constexpr float kShakeRandomness = 90;
  static constexpr float kLookToEdgeSeconds = 0.5f;
  static constexpr float kLookAcrossSeconds = 1;

  void Shake();
  void LookAround();
  /// Over a picture of the story's background.
  void LookAcross(Ref<Node> picture);
  /// Pans `node` from its centre to the far side of `overhang` on one axis, then across to the other side, and back.
  void Pan(Ref<Node> node, bool isHorizontal, float overhang);
  Action EffectEnd();

  StoryCameraEffect m_type;
  bool m_withUI;
  bool m_immediatelyFinish;
  Tween m_tween;
};

}  // namespace lh
