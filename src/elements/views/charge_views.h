#pragma once

#include <array>
#include <memory>
#include <string>

#include "elements/layer_item.h"
#include "platform/core/math.h"

namespace lh {

class ClipPlayer;
class SpriteRenderer;
struct BandTape;
struct BlueBasket;
struct Crucible;
struct FourFlower;

/// The blue basket: filling with blue pieces as hits charge it, or closed for good.
class LayerItemBlueBasket final : public LayerItem {
 public:
  static constexpr int kStates = 4;

  explicit LayerItemBlueBasket(Position position);
  UseLayerType GetLayerType() const override { return UseLayerType::BlueBasket; }
  void RefreshGraphics(GameElements element, TBlockColor color, int hp) override;
  float PlayAnimation(const std::string& name, Callback<void()> onFinish = {}) override;
  bool IsAnimaPlaying() const override;

 private:
  std::shared_ptr<BlueBasket> blueBasket;
  Ref<ClipPlayer> animation;
  /// One, two and three hits from charging, and closed.
  std::array<Ref<Node>, kStates> hps;
};

/// The crucible: a lamp lit for each hit towards its charge; all dark, under its lid, once it is closed.
class LyaerItemCrucibleBox final : public LayerItem {
 public:
  static constexpr int kLamps = 3;

  explicit LyaerItemCrucibleBox(Position position);
  UseLayerType GetLayerType() const override { return UseLayerType::Crucible; }
  void RefreshGraphics(GameElements element, TBlockColor color, int hp) override;
  float PlayAnimation(const std::string& name, Callback<void()> onFinish = {}) override;

 private:
  std::shared_ptr<Crucible> crucible;
  Ref<ClipPlayer> animation;
  std::array<Ref<Node>, kLamps> hp;
  Ref<Node> lid;
};

/// The band tape: its roll on the anchor, a stretch of tape on each covered cell and the free end on the last,
/// turned the way the tape runs; a hit winds the end in by a cell.
class LayerItemBandTape final : public LayerItem {
 public:
  /// Stretches between the roll and the end, for the longest tape.
  static constexpr int kMarks = 14;

  explicit LayerItemBandTape(Position position);
  UseLayerType GetLayerType() const override { return UseLayerType::BandTape; }
  void RefreshGraphics(GameElements element, TBlockColor color, int hp) override;
  /// The name is the tape's length as the hit starts; the end is wound in from there. Its completion is never
  /// called; returns the winding's length.
  float PlayAnimation(const std::string& name, Callback<void()> onFinish = {}) override;

 private:
  void MakeMarks(int length);
  void Orient(TDirection direction);

  std::shared_ptr<BandTape> bandTape;
  Ref<ClipPlayer> animation;
  Ref<Node> m_hp1;
  Ref<Node> m_leaf;
  std::array<Ref<Node>, kMarks> leafImg;
  Ref<Node> leafGroup;
  Ref<Node> Under;
  Ref<Node> UnderBg;
  Ref<Node> UnderMask;
  /// Where the hit's shreds fly from: half a cell towards the tape.
  Vec3 effectOffest{};
};

/// The four-colour flower's bed: a bloom of each colour still to collect.
class LayerItemFourFlower final : public LayerItem {
 public:
  static constexpr int kBlooms = 4;

  explicit LayerItemFourFlower(Position position);
  UseLayerType GetLayerType() const override { return UseLayerType::FourFlower; }
  void RefreshGraphics(GameElements element, TBlockColor color, int hp) override;

 private:
  void Pick(int bloom);
  void Finish();

  std::array<Ref<SpriteRenderer>, kBlooms> flowersColors;
  Ref<ClipPlayer> anim;
  /// Held from the first refresh on: the flower leaves its list before its last redraw.
  std::shared_ptr<FourFlower> fourFlower;
  bool finished = false;
};

}  // namespace lh
