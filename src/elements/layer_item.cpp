/*
 * Chooses, places, orders and disposes of the view for one layer of a board cell. `CreateLayer`
 * maps an element to a kind through `kViewKinds` and builds the matching class, whose base
 * constructor takes a node from the current state pool and hangs it under the grid panel. The
 * constructor only stores the position, so `SetPosition` must follow to put the node on its cell.
 * `DestroyLayer` gives up the node and empties the references that other methods test, while
 * `Retire` and `FreeRetired` delay the deletion of the view object itself through one shared list.
 */
#include "elements/layer_item.h"

#include <array>
#include <utility>
#include <vector>

#include "board/game_area.h"
#include "elements/views/cover_views.h"
#include "elements/views/state_pool.h"
#include "framework/util/app_extensions.h"
#include "level/game_logic.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/node.h"
#include "stage/game_block.h"
#include "stage/game_uitil.h"

namespace lh {
namespace {

using E = GameElements;
using K = UseLayerType;

struct ViewKind {
  GameElements element;
  UseLayerType kind;
};

/// The kinds that have a view of their own. Every other layer kind is drawn by `LayerItemDefault`.
constexpr std::array kViewKinds = {
    ViewKind{E::NoteBook, K::Notebook},
    ViewKind{E::Carpet, K::Carpet},
    ViewKind{E::Link, K::Link},
    ViewKind{E::Foam, K::Foam},
    ViewKind{E::Duck, K::Duck},
    ViewKind{E::Machine, K::Machine},
    ViewKind{E::Palette, K::Palette},
    ViewKind{E::Rope, K::Rope},
    ViewKind{E::SupriseChest, K::SupriseChest},
    ViewKind{E::Frame, K::Frame},
    ViewKind{E::FourFlower, K::FourFlower},
    ViewKind{E::Obelisk, K::Obelisk},
    ViewKind{E::SafeBox, K::SafeBox},
    ViewKind{E::Curtain, K::Curtain},
    ViewKind{E::Floor, K::Floor},
    ViewKind{E::Robot, K::Robot},
    ViewKind{E::Supply, K::Supply},
    ViewKind{E::JuiceBox, K::JuiceBox},
    ViewKind{E::Susliks, K::Susliks},
    ViewKind{E::SnowMaker, K::SnowMaker},
    ViewKind{E::Candle, K::Candle},
    ViewKind{E::GrowGrass, K::GrowGrass},
    ViewKind{E::ChocolateBig, K::ChocolateBig},
    ViewKind{E::ChocolateMedium, K::ChocolateMedium},
    ViewKind{E::GlassBox, K::GlassBox},
    ViewKind{E::ColorMachine, K::ColorMachine},
    ViewKind{E::HardMachine, K::HardMachine},
    ViewKind{E::IceBox, K::IceBox},
    ViewKind{E::FruitBox, K::FruitBox},
    ViewKind{E::ScrollPainting, K::ScrollPainting},
    ViewKind{E::BlueBasket, K::BlueBasket},
    ViewKind{E::BandTape, K::BandTape},
    ViewKind{E::Fridge, K::Fridge},
    ViewKind{E::Flower, K::Flower},
    ViewKind{E::ExplodeBox, K::ExplodeBox},
    ViewKind{E::LampSocket, K::LampSocket},
    ViewKind{E::HardTiles, K::HardTile},
    ViewKind{E::CupsBox, K::CupsBox},
    ViewKind{E::Crucible, K::Crucible},
};

std::vector<std::unique_ptr<LayerItem>>& Retired() {
  static std::vector<std::unique_ptr<LayerItem>> retired;
  return retired;
}

Ref<Node> GridPanel() {
  return GameLogic::Instance ? GameLogic::Instance->m_gridPanel : Ref<Node>();
}

}  // namespace

// Kinds without a case of their own get `LayerItemOfKind`, which is told its kind: `E::Duck` maps
// to `K::Duck`, finds no case and still reports `Duck`. An element absent from `kViewKinds` ends
// in `LayerItemDefault`.
std::unique_ptr<LayerItem> LayerItem::CreateLayer(GameElements element, Position position) {
  const UseLayerType kind = GetLayerType(element);
  switch (kind) {
    case K::Default:
      return std::make_unique<LayerItemDefault>(element, position);
    case K::SupriseChest:
      return std::make_unique<LayerItemSupriseChest>(position);
    case K::Link:
      return std::make_unique<LayerItemLink>(position);
    case K::Rope:
      return std::make_unique<LayerItemRope>(position);
    case K::Carpet:
      return std::make_unique<LayerItemCarpet>(position);
    case K::Foam:
      return std::make_unique<LayerItemFoam>(position);
    case K::HardTile:
      return std::make_unique<LayerItemHardTile>(position);
    case K::Floor:
      return std::make_unique<LayerItemFloor>(position);
    default:
      return std::make_unique<LayerItemOfKind>(element, position, kind);
  }
}

// Scans the table and takes the first match, so a second row for the same element would have no
// effect.
UseLayerType LayerItem::GetLayerType(GameElements element) {
  for (const ViewKind& entry : kViewKinds) {
    if (entry.element == element) {
      return entry.kind;
    }
  }
  return K::Default;
}

void LayerItem::Retire(std::unique_ptr<LayerItem> view) {
  if (view) {
    Retired().push_back(std::move(view));
  }
}

void LayerItem::FreeRetired() {
  // A view's destructor may retire another one: take the list first.
  std::vector<std::unique_ptr<LayerItem>> freed = std::move(Retired());
  // Emptied explicitly, and before `freed` goes out of scope: a view retired by one of those
  // destructors lands in an empty list and waits for the next call.
  Retired().clear();
}

LayerItem::LayerItem(GameElements element, Position position) : m_element(element), m_position(position) {
  if (StateObjectPool* pool = CurrentStatePool()) {
    item = pool->CreatePrefab(GameUitil::GetElementPrefabName(element), GameObjectPool::CacheLevel::NoRelease);
  }
  // Without a pool or a template the view stays empty; `SetSortOrder`, `SetPosition` and
  // `RefreshGraphics` test for that.
  if (!item) {
    return;
  }
  item->SetParent(GridPanel(), Keep::Local);
  item->SetLocalScale(GameBlock::BLOCK_SCALE);
  m_sprite = item->Get<SpriteRenderer>();
  // The sorting group is looked up only when the node has no sprite renderer, so at most one of
  // the two is set.
  if (!m_sprite) {
    m_sortGroup = item->Get<SortingGroup>();
  }
}

LayerItem::~LayerItem() = default;

// Returns the sum even when there is nothing to write it to: a `sort` of 100 with an element
// offset of 3 gives 103.
int LayerItem::SetSortOrder(int sort) {
  const int order = sort + GameLogic::GetElementSorting(m_element);
  if (m_sprite) {
    if (m_sprite->SortingOrder() != order) {
      m_sprite->SetSortingOrder(order);
    }
  } else if (m_sortGroup && m_sortGroup->SortingOrder() != order) {
    m_sortGroup->SetSortingOrder(order);
  }
  return order;
}

void LayerItem::RefreshOrder() {
  const GameLogic* logic = GameLogic::Instance.Get();
  const int layer = logic && logic->gameArea ? logic->gameArea->GetElementLayerIndex(m_element) : 0;
  SetSortOrder(GameLogic::GetLayerDepth(layer));
}

void LayerItem::SetPosition(int x, int y) {
  m_position = {x, y};
  if (item) {
    // The row is negated for both height and depth: at y = 3 the node gets z = -3.
    item->SetLocalPosition({GameLogic::GetXPos(x), -GameLogic::GetYPos(y), static_cast<float>(-y)});
  }
}

void LayerItem::RefreshGraphics(GameElements element, TBlockColor color, int hp) {
  if (m_sprite) {
    AppExtensions::SetSprite(m_sprite, GameUitil::GetElementImgStr(element, color, hp));
  }
}

void LayerItem::SetActive(bool active) {
  AppExtensions::SetActive(item, active);
}

float LayerItem::PlayAnimation(const std::string& /*name*/, Callback<void()> /*onFinish*/) {
  return 0;
}

// `DisposeView` needs the node, so it runs before the reference is cleared. A second call returns
// at once.
void LayerItem::DestroyLayer() {
  if (!item) {
    return;
  }
  DisposeView(item);
  item = nullptr;
  m_sprite = nullptr;
  m_sortGroup = nullptr;
}

}  // namespace lh
