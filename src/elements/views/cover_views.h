#pragma once

#include <array>
#include <string>

#include "elements/layer_item.h"

namespace lh {

class ClipPlayer;
class GameArea;

/// Buttons linked to their neighbours: a bar runs to the right and one down to each linked neighbour.
class LayerItemLink final : public LayerItem {
 public:
  explicit LayerItemLink(Position position);
  UseLayerType GetLayerType() const override { return UseLayerType::Link; }
  int SetSortOrder(int sort) override;
  void RefreshGraphics(GameElements element, TBlockColor color, int hp) override;

  void RefreshLinkLine();
  void SetLinkRight(bool shown);
  void SetLinkDown(bool shown);

 private:
  Ref<SpriteRenderer> m_linkRight;
  Ref<SpriteRenderer> m_linkDown;
};

/// The ropes along a cell's right and lower edges, each drawn as strong as it still is.
class LayerItemRope final : public LayerItem {
 public:
  explicit LayerItemRope(Position position);
  UseLayerType GetLayerType() const override { return UseLayerType::Rope; }
  void RefreshGraphics(GameElements element, TBlockColor color, int hp) override;

 private:
  void ShowEdge(const Ref<SpriteRenderer>& edge, bool shown, int hp);

  Ref<SpriteRenderer> spriteRight;
  Ref<SpriteRenderer> spriteDown;
};

/// Carpet that joins its neighbours without a seam: the cell draws its own centre, the bridges to the right and
/// below, and the corners and edges where the carpet around it ends.
class LayerItemCarpet final : public LayerItem {
 public:
  explicit LayerItemCarpet(Position position);
  UseLayerType GetLayerType() const override { return UseLayerType::Carpet; }
  int SetSortOrder(int sort) override;
  void RefreshGraphics(GameElements element, TBlockColor color, int hp) override;
  float PlayAnimation(const std::string& name, Callback<void()> onFinish = {}) override;
  bool IsAnimaPlaying() const override;

  /// The parts that the neighbours decide: two bridges and their meeting, then four of each of the others.
  enum PartIndex {
    Right,
    Bottom,
    BottomRight,
    Corners,
    Sides = Corners + 4,
    OuterSides = Sides + 4,
    kParts = OuterSides + 4
  };

  /// Settled carpet on the eight cells around one.
  struct Around {
    bool left, right, top, bottom, topLeft, topRight, bottomLeft, bottomRight;
  };

  /// Settled carpet lies on the cell: a neighbour whose carpet is still spreading counts as bare.
  static bool HasCarpetItem(int x, int y);
  static std::array<bool, kParts> PartsShown(const Around& around);
  /// The name of a part in the template.
  static const char* PartName(int part);

 private:
  Ref<Node> icon;
  Ref<SpriteRenderer> center;
  std::array<Ref<SpriteRenderer>, kParts> m_parts;
  Ref<Node> m_aniShow;
  Ref<ClipPlayer> animation;
};

/// Foam, in a picture for each hit point; it wobbles, as a set of frames, when something lands in it.
class LayerItemFoam final : public LayerItem {
 public:
  static constexpr int kFrames = 7;

  explicit LayerItemFoam(Position position);
  UseLayerType GetLayerType() const override { return UseLayerType::Foam; }
  void RefreshGraphics(GameElements element, TBlockColor color, int hp) override;
  float PlayAnimation(const std::string& name, Callback<void()> onFinish = {}) override;

  /// Still, it shows one picture; moving, its frames.
  void ChangeStaticMode(bool isStatic);

 private:
  Ref<SpriteRenderer> staticIcon;
  std::array<Ref<SpriteRenderer>, kFrames> icons;
  Ref<ClipPlayer> animation;
  int currentHp = 0;
};

/// A hard tile; it wobbles when a piece lands on it. Tiles of lower rows draw beneath those above.
class LayerItemHardTile final : public LayerItem {
 public:
  explicit LayerItemHardTile(Position position);
  UseLayerType GetLayerType() const override { return UseLayerType::HardTile; }
  int SetSortOrder(int sort) override;
  void RefreshGraphics(GameElements /*element*/, TBlockColor /*color*/, int /*hp*/) override {}
  float PlayAnimation(const std::string& name, Callback<void()> onFinish = {}) override;

  void ChangeStaticMode(bool isStatic);

 private:
  Ref<Node> staticIcon;
  Ref<Node> icons;
  Ref<ClipPlayer> animation;
};

/// A cell of a robot's road: a straight piece, a bend or an end, from the cells before and after it.
class LayerItemFloor final : public LayerItem {
 public:
  enum class FloorDir {
    LineHorizontal,
    LineVertical,
    LineLeft,
    LineRight,
    LineUp,
    LineDown,
    CornerLeftUp,
    CornerLeftDown,
    CornerRightUp,
    CornerRightDown,
    None,
  };
  static constexpr int kDirections = 10;

  explicit LayerItemFloor(Position position);
  UseLayerType GetLayerType() const override { return UseLayerType::Floor; }
  void RefreshGraphics(GameElements element, TBlockColor color, int hp) override;
  float PlayAnimation(const std::string& name, Callback<void()> onFinish = {}) override;
  bool IsAnimaPlaying() const override;

  /// The piece of road for the neighbours before and after the cell.
  static FloorDir DirectionOf(Position cell, Position last, Position next);
  void SetIcon(FloorDir direction);

 private:
  std::array<Ref<Node>, kDirections> Icons;
  Ref<ClipPlayer> animation;
  bool isGlowActive = false;
};

}  // namespace lh
