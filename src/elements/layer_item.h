#pragma once

#include <memory>
#include <string>

#include "platform/core/callback.h"
#include "platform/core/enum_names.h"
#include "platform/core/ref.h"
#include "stage/board_enums.h"
#include "stage/position.h"

namespace lh {

class Node;
class SortingGroup;
class SpriteRenderer;

/// The kinds of cell views. Kinds that share a member share a view: a refresh keeps a view as long as the element in
/// its layer still maps to the view's own kind.
LH_ENUM(UseLayerType, Default, Link, Duck, Notebook, Machine, Rope, Carpet, Foam, SupriseChest, Frame, Palette,
        FourFlower, Obelisk, SafeBox, Curtain, Floor, Robot, Supply, JuiceBox, SnowMaker, Susliks, Candle, GrowGrass,
        ChocolateBig, ChocolateMedium, GlassBox, ColorMachine, HardMachine, IceBox, FruitBox, ScrollPainting,
        BlueBasket, BandTape, Fridge, Flower, ExplodeBox, LampSocket, HardTile, CupsBox, Crucible, Gloves);

/// The view of one layer of a board cell: a stone, a duck, a carpet, a supply station. It owns one pooled copy of its
/// element's template, `item`, placed on the board's grid panel. The level controller's cell redraw makes, refreshes,
/// hides and destroys views; element rules play their animations and read where they stand.
///
/// Views are owned by the cell's `GridSprites`. A view that is destroyed is only retired: its object lives on, empty,
/// until the next frame is drawn, because a redraw may start inside one of its own tween callbacks.
class LayerItem : public Tracked {
 public:
  /// A view of the class that draws the element, for that cell.
  static std::unique_ptr<LayerItem> CreateLayer(GameElements element, Position position);
  /// The kind of view that draws the element; `Default` for the kinds drawn as one plain sprite.
  static UseLayerType GetLayerType(GameElements element);
  /// Keeps a destroyed view alive until `FreeRetired`.
  static void Retire(std::unique_ptr<LayerItem> view);
  /// Frees the retired views; at a point where none of them can be inside its own call.
  static void FreeRetired();

  ~LayerItem() override;
  LayerItem(const LayerItem&) = delete;
  LayerItem& operator=(const LayerItem&) = delete;

  /// The view's own kind.
  virtual UseLayerType GetLayerType() const = 0;
  /// Draws the view at that order plus its kind's offset in this stage; returns the order written.
  virtual int SetSortOrder(int sort);
  /// The order of the view's layer.
  virtual void RefreshOrder();
  virtual void SetPosition(int x, int y);
  /// Brings the picture in line with the layer; safe to repeat with the same data.
  virtual void RefreshGraphics(GameElements element, TBlockColor color, int hp);
  virtual void SetActive(bool active);
  /// Plays the named animation and calls back when it ends; its length in seconds. A view without animations plays
  /// nothing, returns 0 and calls back in the next frame: rules wait on these callbacks.
  virtual float PlayAnimation(const std::string& name, Callback<void()> onFinish = {});
  virtual bool IsAnimaPlaying() const { return false; }
  /// Destroys the view's object. The view must not be used afterwards, but may be called: it does nothing.
  virtual void DestroyLayer();

  /// Gives the view's object back; for a view that was taken out of its cell.
  void Recycle() { DestroyLayer(); }

  /// The view's object, for tweens and effects; empty once destroyed, or when its template is missing.
  Ref<Node> GetNode() const { return item; }
  GameElements Element() const { return m_element; }
  Position GetPosition() const { return m_position; }

  Ref<Node> item;

 protected:
  LayerItem(GameElements element, Position position);

  Ref<SortingGroup> m_sortGroup;
  Ref<SpriteRenderer> m_sprite;
  GameElements m_element;
  Position m_position;
};

/// Every layer kind without a view of its own: one sprite, chosen by kind, colour and hit points.
class LayerItemDefault final : public LayerItem {
 public:
  LayerItemDefault(GameElements element, Position position) : LayerItem(element, position) {}
  UseLayerType GetLayerType() const override { return UseLayerType::Default; }
};

/// The surprise chest: one sprite for its hit points.
class LayerItemSupriseChest final : public LayerItem {
 public:
  explicit LayerItemSupriseChest(Position position) : LayerItem(GameElements::SupriseChest, position) {}
  UseLayerType GetLayerType() const override { return UseLayerType::SupriseChest; }
};

/// A layer type that no dedicated view claims: drawn as one sprite, as its kind.
class LayerItemOfKind final : public LayerItem {
 public:
  LayerItemOfKind(GameElements element, Position position, UseLayerType kind)
      : LayerItem(element, position), m_kind(kind) {}
  UseLayerType GetLayerType() const override { return m_kind; }

 private:
  UseLayerType m_kind;
};

}  // namespace lh
