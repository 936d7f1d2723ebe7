#pragma once

#include <array>
#include <memory>
#include <string>

#include "elements/layer_item.h"

namespace lh {

class ClipPlayer;
class SpriteRenderer;
struct ChocolateBig;
struct ChocolateMedium;
struct ColorMachine;

/// The colour machine over two by two cells: a bulb in the colour of each slot still on, which goes out with a
/// jolt when its slot is switched off; the machine bursts with its last.
class LayerItemColorMachine final : public LayerItem {
 public:
  static constexpr int kSlots = 4;

  explicit LayerItemColorMachine(Position position);
  UseLayerType GetLayerType() const override { return UseLayerType::ColorMachine; }
  void SetPosition(int x, int y) override;
  void RefreshGraphics(GameElements element, TBlockColor color, int hp) override;

 private:
  void SwitchOff(int slot);
  void Burst();

  std::array<Ref<SpriteRenderer>, kSlots> colors;
  Ref<ClipPlayer> anim;
  /// Held from the first refresh on: the machine leaves its list before its last redraw.
  std::shared_ptr<ColorMachine> colorMachine;
};

/// The cups box over two by two cells: the cups still standing, the first taken first.
class LayerItemCupsBox final : public LayerItem {
 public:
  static constexpr int kCups = 14;

  explicit LayerItemCupsBox(Position position);
  UseLayerType GetLayerType() const override { return UseLayerType::CupsBox; }
  void SetPosition(int x, int y) override;
  void RefreshGraphics(GameElements element, TBlockColor color, int hp) override;
  /// Plays the named clip; its completion is never called.
  float PlayAnimation(const std::string& name, Callback<void()> onFinish = {}) override;
  bool IsAnimaPlaying() const override;

 private:
  Ref<ClipPlayer> animation;
  std::array<Ref<Node>, kCups> cups;
};

/// The explode box over two by two cells: its eight flares stand as the template has them, and fire off one by one
/// by the animations its rule plays; the box swells before it blows.
class LayerItemExplodeBox final : public LayerItem {
 public:
  static constexpr int kSlots = 8;

  explicit LayerItemExplodeBox(Position position);
  UseLayerType GetLayerType() const override { return UseLayerType::ExplodeBox; }
  void SetPosition(int x, int y) override;
  void RefreshGraphics(GameElements element, TBlockColor color, int hp) override;
  /// "Ani_ExplodeBox_BombBefore", or the number of the flare to fire (1 to 8). Its completion is never called.
  float PlayAnimation(const std::string& name, Callback<void()> onFinish = {}) override;
  bool IsAnimaPlaying() const override;

 private:
  Ref<ClipPlayer> animation;
  std::array<Ref<ClipPlayer>, kSlots> animationCandle;
};

/// The big chocolate over two by two cells: its wrapper comes off a piece at each hit.
class LayerItemChocolateBig final : public LayerItem {
 public:
  explicit LayerItemChocolateBig(Position position);
  UseLayerType GetLayerType() const override { return UseLayerType::ChocolateBig; }
  void SetPosition(int x, int y) override;
  void RefreshGraphics(GameElements element, TBlockColor color, int hp) override;
  /// Holds the wrapper as it is at that many hits left.
  void ResetAnimation(int hp);

 private:
  Ref<ClipPlayer> anim;
  int lastHp = 0;
};

/// The medium chocolate over one cell by two: foiled, then bare.
class LayerItemChocolateMedium final : public LayerItem {
 public:
  explicit LayerItemChocolateMedium(Position position);
  UseLayerType GetLayerType() const override { return UseLayerType::ChocolateMedium; }
  void SetPosition(int x, int y) override;
  void RefreshGraphics(GameElements element, TBlockColor color, int hp) override;

 private:
  Ref<SpriteRenderer> icon;
  int lastHp = 0;
};

}  // namespace lh
