// Where the cells lie, in what order their views draw, and bringing a cell's views in line with its layers.

#include <algorithm>
#include <exception>
#include <string>

#include "board/game_area.h"
#include "elements/views/grid_sprites.h"
#include "elements/views/state_pool.h"
#include "framework/game_debug.h"
#include "framework/util/app_extensions.h"
#include "level/game_logic.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/node.h"
#include "resources/bundles/game_bundle_manager.h"
#include "shell/data/global_vars.h"
#include "shell/windows/screen_fitting.h"
#include "stage/game_block.h"
#include "stage/game_uitil.h"
#include "stage/stage_data.h"

namespace lh {
namespace {

constexpr const char* kTag = "GameLogic";
constexpr const char* kElementBundle = "ui/ui_element";
constexpr const char* kFloorAtlas = "element_gridfloor";
/// What flies to the goals and what the obstacles' turns show: every level may need it.
constexpr const char* kCollectAtlas = "collect";
constexpr const char* kBackgroundPrefix = "g_gamebackground_";

using CacheLevel = GameObjectPool::CacheLevel;

// CellViews indexes the arrays without a check, so every position from outside has to pass this
// test first.
bool OnBoard(int x, int y) {
  return x >= 0 && y >= 0 && x < GameLogic::BlockCountX && y < GameLogic::BlockCountY;
}

/// A missing atlas is a fault of the content, and the level goes on without its pictures.
void LoadAtlas(const std::string& atlas) {
  try {
    GameBundleManager::LoadBundleSpriteAtlas(kElementBundle, atlas);
  } catch (const std::exception& error) {
    GameDebug::LogError(kTag, error.what());
  }
}

/// The checkerboard of the floor: "grid0" at (0, 0).
std::string FloorSprite(int x, int y) {
  // The column's parity shifts the pattern: (1, 0) gives (0 + 1) % 2 = 1, "grid1", and (1, 1)
  // gives 2 % 2 = 0, "grid0".
  return "grid" + std::to_string((y + (x & 1)) % 2);
}

}  // namespace

// ---- Geometry

float GameLogic::GetXPos(float column) {
  // Gives the centre of the column, hence the half width. The column may be a fraction: 0.5 lies
  // midway between the centres of columns 0 and 1.
  return gameAreaX + (BLOCKWIDTH + Config().BLOCKOFFSET) * column + BLOCKWIDTHHALF;
}

float GameLogic::GetYPos(float row) {
  // The result grows with the row, while rows run downwards on screen; code that places nodes
  // negates it.
  return gameAreaY + (BLOCKHEIGHT + Config().BLOCKOFFSET) * row + BLOCKHEIGHTHALF;
}

int GameLogic::GetLayerDepth(int layer) {
  // A layer out of range takes the nearest end: -1 reads the first depth and kLayerCount the last.
  return LayerDepths.at(static_cast<size_t>(std::clamp(layer, 0, kLayerCount - 1)));
}

int GameLogic::GetElementSorting(GameElements element) {
  const GameLogic* logic = Instance.Get();
  if (!logic) {
    return 0;
  }
  if (const int* rank = logic->m_elementSorting.Find(element)) {
    return *rank;
  }
  // A kind the stage did not list draws at the rank of Block, which LoadElementAtlas always
  // enters.
  const int* block = logic->m_elementSorting.Find(GameElements::Block);
  return block ? *block : 0;
}

Vec3 GameLogic::GetTransPos(int x, int y) const {
  const Ref<Node> anchor = GetBackTrans(Position(x, y));
  return anchor ? Vec3(anchor->WorldPosition()) : Vec3{};
}

Ref<Node> GameLogic::GetBackTrans(Position cell) const {
  // Empty for a cell off the board or without views, so callers must test the result; GetTransPos
  // turns it into the zero vector.
  const GridSprites* views = OnBoard(cell.x, cell.y) ? CellViews(cell.x, cell.y) : nullptr;
  return views ? views->trans : Ref<Node>();
}

Vec3 GameLogic::GetBigTransPos(int x, int y, int columns, int rows) const {
  // In double: the board stands far from the origin.
  double sumX = 0;
  // The centre of a piece over several cells: x is averaged along its first row and y down its
  // first column. Two columns with anchors at 100 and 180 give 140. The sums are divided by the
  // full size, so each of these cells needs its anchor.
  for (int i = 0; i < columns; ++i) {
    if (const Ref<Node> anchor = GetBackTrans(Position(x + i, y))) {
      sumX += anchor->WorldPosition().x;
    }
  }
  double sumY = 0;
  for (int j = 0; j < rows; ++j) {
    if (const Ref<Node> anchor = GetBackTrans(Position(x, y + j))) {
      sumY += anchor->WorldPosition().y;
    }
  }
  // The lower bound of 1 avoids a division by zero for an empty size.
  return {static_cast<float>(sumX / std::max(columns, 1)), static_cast<float>(sumY / std::max(rows, 1)), 0};
}

// ---- Element atlases

void GameLogic::LoadElementAtlas(int stage) {
  // A stage numbered 0 (one from a file) would otherwise never get its atlases.
  if (currentAtlasStage == stage && !m_elementSorting.empty()) {
    return;
  }
  currentAtlasStage = stage;
  // The old ranking is the record of which element atlases were loaded, so they are unloaded
  // before it is cleared.
  for (const auto& [element, rank] : m_elementSorting) {
    GameBundleManager::UnloadBundleSpriteAtlas(kElementBundle, GameUitil::GetElementAtlas(element));
  }
  m_elementSorting.clear();

  std::vector<GameElements> kinds;
  if (GlobalVars::CurStageData) {
    const std::set<GameElements> listed = GlobalVars::CurStageData->GetStageElements();
    kinds.assign(listed.begin(), listed.end());
  }
  // Block is entered even when the stage does not list it, or there is no stage data, because
  // GetElementSorting falls back on it.
  if (std::ranges::find(kinds, GameElements::Block) == kinds.end()) {
    kinds.push_back(GameElements::Block);
  }
  std::vector<std::string> atlases;
  for (GameElements kind : kinds) {
    const std::string atlas = GameUitil::GetElementAtlas(kind);
    auto seen = std::ranges::find(atlases, atlas);
    if (seen == atlases.end()) {
      // The iterator is taken again from insert, since growing the vector may invalidate the old
      // one.
      seen = atlases.insert(atlases.end(), atlas);
    }
    // The rank is the atlas's place in order of first appearance, so kinds from one atlas share
    // it: atlases a, b, a give 0, 1, 0.
    m_elementSorting[kind] = static_cast<int>(seen - atlases.begin());
  }
  // The floor and collect atlases are loaded apart from the list, so they take no rank.
  LoadAtlas(kFloorAtlas);
  LoadAtlas(kCollectAtlas);
  for (const std::string& atlas : atlases) {
    LoadAtlas(atlas);
  }
}

// ---- Cell views

GridSprites* GameLogic::CellViews(int x, int y) const {
  // Checks no bounds: call OnBoard first. Null means that the cell has had no views made yet.
  return m_gridImgs[static_cast<size_t>(x)][static_cast<size_t>(y)].get();
}

int GameLogic::LayerOf(GameElements kind) const {
  return gameArea->GetElementLayerIndex(kind);
}

const PathData* GameLogic::PathAt(Position cell) const {
  // Null covers a bad position, a cell without data and a cell without a path. The grid data keeps
  // ownership of the result.
  if (!cell.IsAvailable() || !gameArea->HasGridDatas(cell.x, cell.y, false)) {
    return nullptr;
  }
  return gameArea->GridDatas[cell.x][cell.y]->Path.get();
}

Ref<LayerItem> GameLogic::GetLayerView(Position cell, GameElements kind) const {
  const GridSprites* views = OnBoard(cell.x, cell.y) ? CellViews(cell.x, cell.y) : nullptr;
  if (!views) {
    return {};
  }
  // The kind only chooses the layer, so the view found may belong to another kind that shares it.
  return views->layers.at(static_cast<size_t>(LayerOf(kind))).get();
}

Ref<LayerItem> GameLogic::TakeLayerView(Position cell, GameElements kind) {
  GridSprites* views = OnBoard(cell.x, cell.y) ? CellViews(cell.x, cell.y) : nullptr;
  if (!views) {
    return {};
  }
  std::unique_ptr<LayerItem>& slot = views->layers.at(static_cast<size_t>(LayerOf(kind)));
  if (!slot) {
    return {};
  }
  // The reference is taken before the move empties the slot. The object itself stays where it is,
  // now owned by m_looseViews, and waits there for PutLayerView or ReleaseLooseViews.
  const Ref<LayerItem> taken = slot.get();
  m_looseViews.push_back(std::move(slot));
  return taken;
}

void GameLogic::PutLayerView(Position cell, GameElements kind, Ref<LayerItem> view) {
  GridSprites* views = OnBoard(cell.x, cell.y) ? CellViews(cell.x, cell.y) : nullptr;
  const auto loose = std::ranges::find_if(m_looseViews, [&view](const auto& held) { return held.get() == view.Get(); });
  // Only a view taken out by TakeLayerView can be put back. If the target cell has no views, the
  // loose one stays in the list and is still released later.
  if (!views || loose == m_looseViews.end()) {
    return;
  }
  const int layer = LayerOf(kind);
  // Whatever now fills the layer is destroyed before the slot is overwritten. The entry erased at
  // the end is by then an empty pointer.
  views->DestroyLayer(layer);
  views->layers.at(static_cast<size_t>(layer)) = std::move(*loose);
  m_looseViews.erase(loose);
}

void GameLogic::ReleaseLooseViews() {
  for (std::unique_ptr<LayerItem>& view : m_looseViews) {
    // Torn down first, then handed to Retire, which takes over ownership; the clear below drops
    // only emptied pointers.
    view->DestroyLayer();
    LayerItem::Retire(std::move(view));
  }
  m_looseViews.clear();
}

void GameLogic::HideLayerPart(Position cell, GameElements kind, const std::string& part) {
  const Ref<LayerItem> view = GetLayerView(cell, kind);
  const Ref<Node> node = view ? view->GetNode() : Ref<Node>();
  AppExtensions::SetActive(node ? node->Find(part) : Ref<Node>(), false);
}

void GameLogic::ProcessGridSprites(int x, int y, const std::vector<GameElements>& leaveAlone) {
  if (!OnBoard(x, y)) {
    return;
  }
  std::unique_ptr<GridSprites>& cell = m_gridImgs[static_cast<size_t>(x)][static_cast<size_t>(y)];
  // A cell without data loses its views, but the GridSprites object stays and is filled again if
  // data returns.
  if (!gameArea->HasGridDatas(x, y, false)) {
    if (cell) {
      cell->Destory();
    }
    return;
  }
  if (!cell) {
    cell = std::make_unique<GridSprites>();
  }
  // Anchor and floor are made once and skipped on later calls, so this can run again after any
  // change; only the layers are redrawn each time.
  MakeCellAnchor(*cell, x, y);
  MakeFloorTile(*cell, x, y);
  const int layers = static_cast<int>(gameArea->GridDatas[x][y]->Grids.size());
  for (int layer = 0; layer < layers; ++layer) {
    RedrawLayer(*cell, x, y, layer, leaveAlone);
  }
}

void GameLogic::MakeCellAnchor(GridSprites& cell, int x, int y) {
  StateObjectPool* pool = CurrentStatePool();
  if (cell.trans || !pool || !m_emptyFloor) {
    return;
  }
  cell.trans = pool->CreateObject(m_emptyFloor, CacheLevel::NoRelease);
  // The anchor is never drawn. It marks the cell's place, and GetTransPos reads its position from
  // it.
  cell.trans->SetActive(false);
  cell.trans->SetLocalPosition({GetXPos(x), -GetYPos(y), 0});
}

void GameLogic::MakeFloorTile(GridSprites& cell, int x, int y) {
  StateObjectPool* pool = CurrentStatePool();
  if (cell.gridImg || !pool || !m_floor) {
    return;
  }
  const Ref<Node> tile = pool->CreateObject(m_floor, CacheLevel::NoRelease);
  // The parent comes first, since the scale and position set next are relative to the panel.
  tile->SetParent(m_gameZonePanel, Keep::Local);
  tile->SetLocalScale(GameBlock::BLOCK_SCALE);
  tile->SetLocalPosition({GetXPos(x), -GetYPos(y), 0});
  tile->SetActive(true);
  cell.gridImg = tile->Get<SpriteRenderer>();
  AppExtensions::SetSprite(cell.gridImg, FloorSprite(x, y));
}

void GameLogic::RedrawLayer(GridSprites& cell, int x, int y, int layer, const std::vector<GameElements>& leaveAlone) {
  const GridData& data = gameArea->GridDatas[x][y]->Grids[static_cast<size_t>(layer)];
  // A kind in the list protects its whole layer: if its layer is 3, nothing on layer 3 is touched,
  // whatever element lies there now.
  const bool leftAlone = std::ranges::any_of(
      leaveAlone, [&](GameElements kind) { return kind == data.element || LayerOf(kind) == layer; });
  if (leftAlone) {
    return;
  }
  // No element on this layer means no view either, so one left from before is destroyed.
  if (!GameUitil::IsGridElement(data.element)) {
    cell.DestroyLayer(layer);
    return;
  }
  const int slot = LayerOf(data.element);
  // A reference to the slot, not a copy: the test for an empty slot further down sees what
  // DestroyLayer left, and the new view lands in the cell itself.
  std::unique_ptr<LayerItem>& view = cell.layers.at(static_cast<size_t>(slot));
  // A view is reused while its type fits the element, and replaced only when the type differs.
  if (view && view->GetLayerType() != LayerItem::GetLayerType(data.element)) {
    cell.DestroyLayer(slot);
  }
  if (!view) {
    view = LayerItem::CreateLayer(data.element, Position(x, y));
  }
  // With no hit points left the view is hidden rather than destroyed, so it is still there to
  // reuse if the element returns.
  if (data.hp < 1) {
    view->SetActive(false);
    return;
  }
  view->SetActive(true);
  view->RefreshOrder();
  view->SetPosition(x, y);
  view->RefreshGraphics(data.element, data.color, data.hp);
}

// ---- Carpet

void GameLogic::RefreshCarpetSprite(int x, int y, bool checkNull, bool refreshGrid) {
  const Ref<LayerItem> carpet = GetLayerView(Position(x, y), GameElements::Carpet);
  // With checkNull set, a carpet already shown is just redrawn; the animation is for one that is
  // newly laid.
  if (carpet && checkNull) {
    carpet->RefreshGraphics(GameElements::Carpet, TBlockColor::None, 1);
    return;
  }
  if (refreshGrid) {
    ProcessGridSprites(x, y);
  }
  // Looked up again, because the redraw above may have created the view or replaced it.
  const Ref<LayerItem> shown = GetLayerView(Position(x, y), GameElements::Carpet);
  if (!shown) {
    return;
  }
  shown->PlayAnimation("CarpetShow", ForThisPlay([this, x, y] {
                         // The animation's end asks for the view by its cell, as the one that
                         // started it may have been replaced meanwhile. The neighbours are redrawn
                         // last, to join up with the new piece.
                         if (const Ref<LayerItem> view = GetLayerView(Position(x, y), GameElements::Carpet)) {
                           view->RefreshGraphics(GameElements::Carpet, TBlockColor::None, 1);
                         }
                         JoinCarpetEdges(x, y);
                       }));
}

void GameLogic::JoinCarpetEdges(int x, int y) {
  for (int nx = x - 1; nx <= x + 1; ++nx) {
    for (int ny = y - 1; ny <= y + 1; ++ny) {
      // All eight neighbours are visited, the diagonal ones too; the cell itself and places off
      // the board are skipped.
      if ((nx == x && ny == y) || !OnBoard(nx, ny)) {
        continue;
      }
      const Ref<LayerItem> carpet = GetLayerView(Position(nx, ny), GameElements::Carpet);
      // A neighbour in the middle of an animation is left alone, so its picture does not change
      // under it.
      if (carpet && !carpet->IsAnimaPlaying()) {
        carpet->RefreshGraphics(GameElements::Carpet, TBlockColor::None, 1);
      }
    }
  }
}

// ---- Background

void GameLogic::SetBackGround(int background) {
  if (!gameBackground) {
    return;
  }
  AppExtensions::SetSprite(gameBackground, kBackgroundPrefix + std::to_string(background));
  // The fitting is refreshed after the new picture is set, since it has to work from that picture
  // and not the previous one.
  if (const Ref<AdaptationSpriteBG> fitting = gameBackground->GetNode()->Get<AdaptationSpriteBG>()) {
    fitting->RefreshAdaptation();
  }
}

}  // namespace lh
