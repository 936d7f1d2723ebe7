#pragma once

#include <array>
#include <memory>
#include <string>

#include "elements/layer_item.h"
#include "platform/core/math.h"

namespace lh {

class ClipPlayer;
class Particles;
class SpriteRenderer;
struct FruitBox;
struct Frame;
struct Fridge;
struct HardMachine;
struct IceBox;
struct JuiceBox;
struct Machine;
struct Obelisk;
struct ScrollPainting;

/// The washing machine over two by two cells: a light and a mark more for each hit, and a spin of its drum each
/// time; after the third hit it keeps turning.
class LayerItemMachine final : public LayerItem {
 public:
  explicit LayerItemMachine(Position position);
  UseLayerType GetLayerType() const override { return UseLayerType::Machine; }
  void SetPosition(int x, int y) override;
  void RefreshGraphics(GameElements element, TBlockColor color, int hp) override;
  float PlayAnimation(const std::string& name, Callback<void()> onFinish = {}) override;
  bool IsAnimaPlaying() const override;
  /// The spin for the hits taken so far.
  void PlayRefreshHpAnim();

 private:
  Ref<ClipPlayer> animation;
  std::array<Ref<Node>, 3> lights;
  std::array<Ref<Node>, 3> hps;
  std::shared_ptr<Machine> machine;
  /// The hit points last shown; a new view spins for the machine's hits at its first refresh.
  int lastHp = 0;
};

/// The hard machine over two by two cells: one mark for the hit points it has left.
class LayerItemHardMachine final : public LayerItem {
 public:
  explicit LayerItemHardMachine(Position position);
  UseLayerType GetLayerType() const override { return UseLayerType::HardMachine; }
  void SetPosition(int x, int y) override;
  void RefreshGraphics(GameElements element, TBlockColor color, int hp) override;

 private:
  Ref<ClipPlayer> animation;
  std::array<Ref<Node>, 5> hps;
};

/// The fruit box over two by two cells: a fruit more shows for each hit, and the rule plays the hit's clip.
class LayerItemFruitBox final : public LayerItem {
 public:
  explicit LayerItemFruitBox(Position position);
  UseLayerType GetLayerType() const override { return UseLayerType::FruitBox; }
  void SetPosition(int x, int y) override;
  void RefreshGraphics(GameElements element, TBlockColor color, int hp) override;
  /// The name is the box's hit points after the hit.
  float PlayAnimation(const std::string& name, Callback<void()> onFinish = {}) override;
  bool IsAnimaPlaying() const override;

 private:
  Ref<ClipPlayer> animation;
  std::array<Ref<Node>, 5> fruits;
};

/// The fridge over two by two cells: its door, and nine ices inside, a row of three for each hit point left.
class LayerItemFridge final : public LayerItem {
 public:
  explicit LayerItemFridge(Position position);
  UseLayerType GetLayerType() const override { return UseLayerType::Fridge; }
  void SetPosition(int x, int y) override;
  void RefreshGraphics(GameElements element, TBlockColor color, int hp) override;
  float PlayAnimation(const std::string& name, Callback<void()> onFinish = {}) override;
  bool IsAnimaPlaying() const override;
  /// Where the ice of that index stands, for the pieces that the fridge lets out; the view's own place for an index
  /// that it has no ice for.
  DVec3 GetIcePos(int index) const;

 private:
  std::shared_ptr<Fridge> fridge;
  Ref<ClipPlayer> animation;
  Ref<Node> cover;
  std::array<Ref<Node>, 9> pos;
};

/// The juice box over two by two cells: six bottles, one taken (with a flash of light) for each hit.
class LayerItemJuiceBox final : public LayerItem {
 public:
  explicit LayerItemJuiceBox(Position position);
  UseLayerType GetLayerType() const override { return UseLayerType::JuiceBox; }
  void SetPosition(int x, int y) override;
  void RefreshGraphics(GameElements element, TBlockColor color, int hp) override;
  float PlayAnimation(const std::string& name, Callback<void()> onFinish = {}) override;
  bool IsAnimaPlaying() const override;

 private:
  Ref<ClipPlayer> animation;
  std::array<Ref<Node>, 6> juices;
  std::array<Ref<Node>, 6> lights;
};

/// The scroll painting over two by two cells: a cover that a strong hit opens, and six pictures, one collected a hit.
class LayerItemScrollPainting final : public LayerItem {
 public:
  explicit LayerItemScrollPainting(Position position);
  UseLayerType GetLayerType() const override { return UseLayerType::ScrollPainting; }
  void SetPosition(int x, int y) override;
  void RefreshGraphics(GameElements element, TBlockColor color, int hp) override;
  float PlayAnimation(const std::string& name, Callback<void()> onFinish = {}) override;
  bool IsAnimaPlaying() const override;

 private:
  Ref<ClipPlayer> animation;
  Ref<Node> cover;
  std::array<Ref<Node>, 6> items;
};

/// The obelisk, one column of three cells: a power level lights for each hit it takes (with its gem flashing up),
/// and goes out again when the obelisk recovers.
class LayerItemObelisk final : public LayerItem {
 public:
  explicit LayerItemObelisk(Position position);
  UseLayerType GetLayerType() const override { return UseLayerType::Obelisk; }
  void SetPosition(int x, int y) override;
  void RefreshGraphics(GameElements element, TBlockColor color, int hp) override;
  void RefreshHpImg();
  void PlayUpEffect(int index);
  void PlayDownEffect(int index);

 private:
  void StartLevelTween(int index, const std::string& tween, const std::string& sound);

  std::array<Ref<Node>, 3> hpObjs;
  std::array<Ref<Node>, 3> gemObjs;
  Ref<ClipPlayer> anim;
  std::shared_ptr<Obelisk> obelisk;
  /// The hit points last shown; -1 until the first refresh, which shows them without a change.
  int lastHp = -1;
};

/// The picture frame over two by two cells: each of its four sides appears, once, when a hit from that side
/// reaches it.
class LayerItemFrame final : public LayerItem {
 public:
  static constexpr int kSides = 4;

  explicit LayerItemFrame(Position position);
  UseLayerType GetLayerType() const override { return UseLayerType::Frame; }
  void SetPosition(int x, int y) override;
  void RefreshGraphics(GameElements element, TBlockColor color, int hp) override;
  /// Shows side 0 (top), 1 (left), 2 (right) or 3 (bottom), unless it shows already.
  void PlayEffect(int side);

 private:
  std::shared_ptr<Frame> frame;
  std::array<Ref<Particles>, kSides> dirEffect;
  Ref<Particles> completeEffect;
  std::array<Ref<Node>, kSides> dirObj;
  Ref<SpriteRenderer> paintingFrame;
  /// The sides as last shown, in side order.
  std::array<bool, kSides> shownHits{};
};

/// The ice box over two by two cells: four layers of ice round what it holds, one cracking away (with a tween and,
/// for the thicker ones, a burst) at each hit.
class LayerItemIceBox final : public LayerItem {
 public:
  explicit LayerItemIceBox(Position position);
  UseLayerType GetLayerType() const override { return UseLayerType::IceBox; }
  void SetPosition(int x, int y) override;
  void RefreshGraphics(GameElements element, TBlockColor color, int hp) override;
  /// Holds the picture of the current hit points.
  void SetIcon();
  void PlayEffect();
  void PlayAgile();

 private:
  Ref<ClipPlayer> animation;
  std::array<Ref<Node>, 4> hps;
  std::shared_ptr<IceBox> iceBox;
  Ref<Node> inside;
  /// The hit points last shown; a change plays the crack once.
  int curHp = 0;
  bool playingAgile = false;
};

}  // namespace lh
