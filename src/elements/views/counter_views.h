#pragma once

#include <array>
#include <memory>

#include "elements/layer_item.h"

namespace lh {

class Particles;
class SpriteRenderer;
struct Flower;
struct GrowGrass;
struct SnowMaker;

/// The flower: a petal for each hit it still takes.
class LayerItemFlower final : public LayerItem {
 public:
  explicit LayerItemFlower(Position position);
  UseLayerType GetLayerType() const override { return UseLayerType::Flower; }
  void RefreshGraphics(GameElements element, TBlockColor color, int hp) override;

 private:
  std::array<Ref<SpriteRenderer>, 2> hps;
  /// Held from the first refresh on: the rule removes the record when the flower goes.
  std::shared_ptr<Flower> flower;
};

/// The safe: closed, then swinging open on its last hit, with or without gold inside.
class LayerItemSafeBox final : public LayerItem {
 public:
  explicit LayerItemSafeBox(Position position);
  UseLayerType GetLayerType() const override { return UseLayerType::SafeBox; }
  void RefreshGraphics(GameElements element, TBlockColor color, int hp) override;

 private:
  void PlayOpening();
  void ShowOpened();

  Ref<Node> goldObj;
  Ref<Node> closeObj;
  Ref<Node> openObj;
  /// A safe that is open when first drawn shows so without the opening.
  bool inited = false;
};

/// The suslik's burrow: closed (2) or open (1) over the collectable in its hole, with a tween between the two.
class LayerItemSuslicks final : public LayerItem {
 public:
  explicit LayerItemSuslicks(Position position);
  UseLayerType GetLayerType() const override { return UseLayerType::Susliks; }
  void RefreshGraphics(GameElements element, TBlockColor color, int hp) override;

 private:
  void SetIcon();
  void PlayLight();
  void StopTween();

  Ref<Node> m_animObj;
  Ref<SpriteRenderer> m_collect;
  Ref<SpriteRenderer> m_close;
  Ref<SpriteRenderer> m_open;
  Ref<Particles> m_light;
  /// The hit points last shown; a change plays the tween once.
  int curHp = 0;
  bool playingAgile = false;
};

/// The candle: burns down from 4 hit points, lighting a flame at each hit, and jumps out when it is spent (hp 1).
class LayerItemCandle final : public LayerItem {
 public:
  explicit LayerItemCandle(Position position);
  UseLayerType GetLayerType() const override { return UseLayerType::Candle; }
  void RefreshGraphics(GameElements element, TBlockColor color, int hp) override;

 private:
  void LightFlames(int hp);
  void PlayEffect(int flame, int hp);
  void PlayBurntOut();
  void SetIcon(int hp);

  std::array<Ref<Node>, 3> m_fire;
  Ref<SpriteRenderer> m_bg;
  Ref<Node> m_anim;
  /// One flame lights at a time; others that light meanwhile show at once.
  bool isPlayingEffect = false;
  int curhp = 0;
};

/// The snow maker: a heap of snow that grows over three hits (its stages) and is blown away on the third, after
/// which the maker starts again from bare ground.
class LayerItemSnowMaker final : public LayerItem {
 public:
  explicit LayerItemSnowMaker(Position position);
  UseLayerType GetLayerType() const override { return UseLayerType::SnowMaker; }
  void RefreshGraphics(GameElements element, TBlockColor color, int hp) override;

 private:
  /// The stages that a heap shows while it grows.
  struct Growth {
    const char* background;
    const char* under;
    const char* snow;
    bool bigFlakes;
  };
  void ShowBare();
  void ShowGrowing(const Growth& growth);
  void ShowBlowingAway();
  Ref<Node> MakeFlakes(const std::string& effect) const;

  Ref<SpriteRenderer> m_under;
  Ref<SpriteRenderer> m_bg;
  Ref<SpriteRenderer> m_snow;
  std::shared_ptr<SnowMaker> snowMaker;
  Ref<Node> m_snow2;
  Ref<Node> m_snow3;
  Ref<Node> m_mask2;
  Ref<Node> m_mask3;
};

/// The vine: a bare root, and a leaf for each cell it has grown over, laid along its direction. The newest leaf
/// unfurls after its growth effect.
class LayerItemGrowGrass final : public LayerItem {
 public:
  static constexpr int kLeafCount = 14;

  explicit LayerItemGrowGrass(Position position);
  UseLayerType GetLayerType() const override { return UseLayerType::GrowGrass; }
  void RefreshGraphics(GameElements element, TBlockColor color, int hp) override;

 private:
  void MakeLeaves();
  void GrowTip(int length);
  /// The vine rooted at, or covering, the view's cell.
  std::shared_ptr<GrowGrass> Grass() const;

  Ref<SpriteRenderer> m_hp0;
  Ref<Node> m_leaf;
  std::array<Ref<Node>, kLeafCount> leafImg;
  Ref<Node> leafGroup;
};

}  // namespace lh
