#pragma once

#include <array>
#include <string>

#include "elements/layer_item.h"

namespace lh {

class ClipPlayer;
class SpriteRenderer;

/// The duck: idles in its cell, bobbing in the foam that carries it (one bubble ring per foam hit point left, in the
/// first art set), and hides and shows up again when the board moves it.
class LayerItemDuck final : public LayerItem {
 public:
  explicit LayerItemDuck(Position position);
  UseLayerType GetLayerType() const override { return UseLayerType::Duck; }
  void RefreshGraphics(GameElements element, TBlockColor color, int hp) override;
  float PlayAnimation(const std::string& name, Callback<void()> onFinish = {}) override;

 private:
  void ShowBubbles();
  /// Ducks side by side should not bob in step: the idle starts at a random point, once the board is drawn.
  bool ShouldDesyncIdle() const;

  Ref<ClipPlayer> animation;
  Ref<SpriteRenderer> m_icon;
  Ref<Node> particle;
  int playCount = 0;
  std::array<Ref<Node>, 3> bubbleTrans;
  std::array<Ref<Node>, 3> bubbleParticles;
};

/// The robot: shows its charge (one of four levels) and which way it faces along its road of floor tiles. The board
/// walks it (`GameArea::ProcessRobotMove`); the view decides the facing when it is built and plays the turns.
class LayerItemRobot final : public LayerItem {
 public:
  explicit LayerItemRobot(Position position);
  UseLayerType GetLayerType() const override { return UseLayerType::Robot; }
  void RefreshGraphics(GameElements element, TBlockColor color, int hp) override;
  float PlayAnimation(const std::string& name, Callback<void()> onFinish = {}) override;
  bool IsAnimaPlaying() const override;

 private:
  void FaceAlongRoad();
  void Face(TDirection facing);

  Ref<SpriteRenderer> iconLeft;
  Ref<SpriteRenderer> iconRight;
  Ref<SpriteRenderer> iconUp;
  Ref<SpriteRenderer> iconDown;
  Ref<Node> powerRoot;
  std::array<Ref<Node>, 4> powers;
  std::array<Ref<Node>, 4> effects;
  Ref<ClipPlayer> animation;
};

/// The supply station at the end of a robot's road: an arrow points back along the road, it glows while a robot of
/// its road is charged, and it swallows the robot that arrives.
class LayerItemSupply final : public LayerItem {
 public:
  explicit LayerItemSupply(Position position);
  UseLayerType GetLayerType() const override { return UseLayerType::Supply; }
  void RefreshGraphics(GameElements element, TBlockColor color, int hp) override;
  float PlayAnimation(const std::string& name, Callback<void()> onFinish = {}) override;
  bool IsAnimaPlaying() const override;

 private:
  void ShowArrowTowards(Position last);
  void ActivateGlow();

  Ref<Node> icon;
  Ref<Node> pointLeft;
  Ref<Node> pointRight;
  Ref<Node> pointUp;
  Ref<Node> pointDown;
  Ref<ClipPlayer> animation;
  bool isGlowActive = false;
  /// A station with no road behind it only ever plays its hiding.
  bool m_IsCorrection = false;
};

}  // namespace lh
