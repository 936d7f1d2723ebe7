// What the board wears besides its cells: portals, fruit exits, the corner pieces of its outline, and the photograph
// of its floor that clips travelling pieces.

#include <array>

#include "board/game_area.h"
#include "elements/views/grid_sprites.h"
#include "elements/views/state_pool.h"
#include "framework/ui/screen_adaption.h"
#include "framework/util/app_extensions.h"
#include "level/game_logic.h"
#include "platform/render/camera.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "shell/data/global_vars.h"
#include "stage/game_block.h"

namespace lh {
namespace {

using CacheLevel = GameObjectPool::CacheLevel;
using FreeMode = GameObjectPool::FreeMode;

constexpr const char* kPortalTemplate = "PortalPrefab";
constexpr const char* kFruitExitTemplate = "FruitExitPrefab";
constexpr int kPortalLayer = 4;
constexpr int kPathFruitExitLayer = 9;
/// The zone is photographed this many pixels high, whatever the screen.
constexpr int kZonePictureHeight = 720;

// Null entries are skipped, and the map is emptied once the nodes are gone, so a rebuild starts
// with no stale cell in it.
void DestroyAll(OrderedMap<Position, Ref<Node>>& objects) {
  for (const auto& [cell, object] : objects) {
    if (object) {
      object->Destroy();
    }
  }
  objects.clear();
}

void SetOrder(Ref<Node> object, int order) {
  object->GetOrAdd<SortingGroup>()->SetSortingOrder(order);
}

/// The four sides, in the order in which the neighbour rules look at them.
constexpr std::array<TDirection, 4> kSides = {TDirection::EDir_Up, TDirection::EDir_Right, TDirection::EDir_Down,
                                              TDirection::EDir_Left};

/// The turn of an object that points towards a side; the template points up.
float TowardsSide(TDirection side) {
  // Angles grow anticlockwise, so left is a quarter turn and right a quarter turn back. Up and
  // None both fall to the default and leave the object unturned.
  switch (side) {
    case TDirection::EDir_Down:
      return 180;
    case TDirection::EDir_Left:
      return 90;
    case TDirection::EDir_Right:
      return -90;
    default:
      return 0;
  }
}

/// The side of `from` on which `to` lies, for neighbouring cells.
TDirection SideOf(Position from, Position to) {
  // Rows grow downwards, so a greater y means Down. A difference in rows wins over one in columns,
  // and two equal cells would give Right.
  if (to.y > from.y) {
    return TDirection::EDir_Down;
  }
  if (to.y < from.y) {
    return TDirection::EDir_Up;
  }
  return to.x < from.x ? TDirection::EDir_Left : TDirection::EDir_Right;
}

}  // namespace

// ---- Portals and fruit exits

void GameLogic::RefreshPortal() {
  // Both maps are rebuilt from nothing. A node stands at the cell of its own record but is filed
  // under the cell at the other end: if the record at B names A as its source, the exit is drawn
  // at B and found under A. One cell can carry an exit and an entrance at once.
  DestroyAll(portalFromList);
  DestroyAll(portalToList);
  for (const auto& [gridId, portal] : gameArea->PortalMap.target) {
    if (portal.flag == 0) {
      continue;
    }
    const Position cell = Position::CreatePosition(gridId);
    if (portal.from.IsAvailable()) {
      if (const Ref<Node> exit = MakePortal(cell, portal.from, "Ani/Icon/PortalDown", true)) {
        portalFromList[portal.from] = exit;
      }
    }
    if (portal.to.IsAvailable()) {
      if (const Ref<Node> entrance = MakePortal(cell, portal.to, "Ani/Icon/PortalUp", false)) {
        portalToList[portal.to] = entrance;
      }
    }
  }
}

// The template holds both looks under "Ani/Icon", and the caller names the one to switch off.
// Without a pool or an instance the result is null, which RefreshPortal leaves out of its maps.
Ref<Node> GameLogic::MakePortal(Position cell, Position other, const char* hiddenSide, bool exit) {
  StateObjectPool* pool = CurrentStatePool();
  const Ref<Node> portal = pool ? pool->CreatePrefab(kPortalTemplate, m_capsPool, CacheLevel::NoCache) : Ref<Node>();
  if (!portal) {
    return portal;
  }
  AppExtensions::SetActive(portal->FindPath(hiddenSide), false);
  portal->SetLocalScale(GameBlock::BLOCK_SCALE);
  // GetYPos grows with the row while local y grows upwards, hence the minus sign.
  portal->SetLocalPosition({GetXPos(cell.x), -GetYPos(cell.y), 0});
  SetOrder(portal, GetLayerDepth(kPortalLayer) + other.y);
  portal->SetLocalAngles({0, 0, DressingRotation(cell, exit)});
  return portal;
}

// Boards without path drop keep the template's turn. Otherwise the one side without a cell
// decides: an exit whose only gap is on its left turns 90 degrees, and an entrance is turned by
// the direction opposite its gap.
float GameLogic::DressingRotation(Position cell, bool exit) const {
  if (!gameArea->UsePathDrop) {
    return 0;
  }
  int emptySides = 0;
  TDirection emptySide = TDirection::None;
  for (TDirection side : kSides) {
    const Position next = GoTo(cell, side, 1);
    // A neighbour off the grid counts as a gap, and it is tested first so that HasGridDatas is
    // asked about available positions.
    if (!next.IsAvailable() || !gameArea->HasGridDatas(next.x, next.y, false)) {
      ++emptySides;
      emptySide = side;
    }
  }
  if (emptySides == 1) {
    return TowardsSide(exit ? emptySide : GetOtherDirection(emptySide));
  }
  // Otherwise by the path: an exit by the cell it feeds, an entrance by the first cell that feeds it. A cell whose
  // path names no such cell keeps the template's turn.
  const PathData* path = PathAt(cell);
  // No path data and a path without a link both end as kNoLink, so one test below covers them.
  const int reference = !path ? PathData::kNoLink : (exit ? path->toGrid : path->fromGrids[0]);
  if (reference == PathData::kNoLink) {
    return 0;
  }
  const TDirection side = SideOf(cell, Position::CreatePosition(reference));
  // An exit turns its back on the cell it feeds and an entrance looks at its feeder. For example,
  // an entrance at (3, 4) fed from (3, 3) has its feeder on the Up side and gets 0 degrees.
  return TowardsSide(exit ? GetOtherDirection(side) : side);
}

void GameLogic::RefreshFruitExit() {
  // The old exits go before the pool is tested, so without a pool the list ends up empty.
  DestroyAll(fruitExitList);
  StateObjectPool* pool = CurrentStatePool();
  for (int gridId : gameArea->FruitExitMap) {
    const Position cell = Position::CreatePosition(gridId);
    if (!cell.IsAvailable() || !pool) {
      continue;
    }
    const Ref<Node> exit = pool->CreatePrefab(kFruitExitTemplate, m_capsPool, CacheLevel::NoCache);
    if (!exit) {
      continue;
    }
    exit->SetLocalScale(GameBlock::BLOCK_SCALE);
    exit->SetLocalPosition({GetXPos(cell.x), -GetYPos(cell.y), 0});
    // With path drop the exit turns towards its first feeder, for example 90 degrees for one fed
    // from the left, and all exits share one sorting order. Without it the exit stays unturned and
    // a lower row sorts higher.
    if (gameArea->UsePathDrop) {
      const PathData* path = PathAt(cell);
      const int feeder = path ? path->fromGrids[0] : PathData::kNoLink;
      const float turn = feeder == PathData::kNoLink ? 0 : TowardsSide(SideOf(cell, Position::CreatePosition(feeder)));
      exit->SetLocalAngles({0, 0, turn});
      SetOrder(exit, GetLayerDepth(kPathFruitExitLayer));
    } else {
      SetOrder(exit, GetLayerDepth(kPortalLayer) + cell.y);
    }
    fruitExitList[cell] = exit;
  }
}

// ---- The cells

void GameLogic::DrawGridImg() {
  for (int x = BlockXStart; x <= BlockXEnd; ++x) {
    for (int y = BlockYStart; y <= BlockYEnd; ++y) {
      if (gameArea->HasGridDatas(x, y, false)) {
        ProcessGridSprites(x, y);
      }
    }
  }
}

// ---- The outline

bool GameLogic::IsBoardCell(int x, int y) const {
  // The range is tested before the grid is read, so callers may ask about cells beyond the board.
  // The outline depends on this: it walks one cell outside the range and looks at neighbours two
  // cells outside.
  return x >= BlockXStart && x <= BlockXEnd && y >= BlockYStart && y <= BlockYEnd &&
         gameArea->HasGridDatas(x, y, false);
}

void GameLogic::ProcessAngles4Dir() {
  // The walk takes in a ring one cell wide around the board, because the outline is drawn from the
  // empty side. Holes inside the board are framed by the same rule.
  for (int x = BlockXStart - 1; x <= BlockXEnd + 1; ++x) {
    for (int y = BlockYStart - 1; y <= BlockYEnd + 1; ++y) {
      if (!IsBoardCell(x, y)) {
        AddCornerPieces(x, y);
      }
    }
  }
}

// Each quarter of the gap is chosen from the two straight neighbours that touch it, and the
// diagonal one matters when both of those are empty. For example, a gap with board cells on its
// left and above, and none on its right, below or at the bottom right, gets 13 at top left, 6 at
// bottom left, 8 at top right and nothing at bottom right.
void GameLogic::AddCornerPieces(int x, int y) {
  const bool left = IsBoardCell(x - 1, y);
  const bool right = IsBoardCell(x + 1, y);
  const bool up = IsBoardCell(x, y - 1);
  const bool down = IsBoardCell(x, y + 1);
  // Which template frames each quarter of the gap; 0 for none. Y points up on screen.
  const int topLeft = left ? (up ? 13 : 5) : (up ? 9 : (IsBoardCell(x - 1, y - 1) ? 7 : 0));
  const int bottomLeft = left ? (down ? 16 : 6) : (down ? 2 : (IsBoardCell(x - 1, y + 1) ? 4 : 0));
  const int topRight = right ? (up ? 14 : 11) : (up ? 8 : (IsBoardCell(x + 1, y - 1) ? 10 : 0));
  const int bottomRight = right ? (down ? 15 : 12) : (down ? 3 : (IsBoardCell(x + 1, y + 1) ? 1 : 0));
  AddCornerPiece(topLeft, x, y, {-1, 1});
  AddCornerPiece(bottomLeft, x, y, {-1, -1});
  AddCornerPiece(topRight, x, y, {1, 1});
  AddCornerPiece(bottomRight, x, y, {1, -1});
}

void GameLogic::AddCornerPiece(int templateNumber, int x, int y, Vec2 quadrant) {
  StateObjectPool* pool = CurrentStatePool();
  if (templateNumber == 0 || !pool) {
    return;
  }
  // Templates are numbered from 1 because 0 means no piece, so the index is one less.
  const Ref<Node> original = m_angle4DirInstances.at(static_cast<size_t>(templateNumber - 1));
  if (!original) {
    return;
  }
  const Ref<Node> piece = pool->CreateObject(original, CacheLevel::NoRelease);
  // The piece is recorded here so that ReleaseAngles can hand it back to the pool.
  m_gridAngles.push_back(piece);
  piece->SetParent(m_gameZonePanel, Keep::Local);
  // Every piece takes the scale of the first template, whichever template it was copied from.
  // Parent and scale are set before the piece is measured, since its world bounds depend on them.
  if (m_angle4DirInstances[0]) {
    piece->SetLocalScale(m_angle4DirInstances[0]->LocalScale());
  }
  piece->SetActive(true);
  const Ref<SpriteRenderer> sprite = piece->Get<SpriteRenderer>();
  // The piece moves half its width away from the gap's centre on both axes, so it is treated as
  // square. With a width of 40 and the quadrant {-1, 1} it moves 20 left and 20 up. A piece
  // without a renderer stays at the centre.
  const float half = sprite ? sprite->WorldBounds().width / 2 : 0;
  piece->SetLocalPosition({GetXPos(x) + quadrant.x * half, -GetYPos(y) + quadrant.y * half, 0});
}

// The list is cleared even when there is no pool to take the pieces, so a second call does
// nothing.
void GameLogic::ReleaseAngles() {
  StateObjectPool* pool = CurrentStatePool();
  for (const Ref<Node>& piece : m_gridAngles) {
    if (piece && pool) {
      pool->FreeToPool(piece, FreeMode::Hide);
    }
  }
  m_gridAngles.clear();
}

// ---- The zone's mask

void GameLogic::PrepareZoneClip() {
  const Ref<Camera> game = GlobalVars::cameraGame;
  if (!m_clipCamera || !m_zoneClipSprite || !m_gameZonePanel || !game) {
    return;
  }
  // The panel is switched on just for the capture, and off again at the end, so that the board's
  // floor is in the picture but not on screen.
  AppExtensions::SetActive(m_gameZonePanel, true);
  // The clip camera takes the size of the game camera, so the photograph shows the same extent as
  // the game view.
  m_clipCamera->SetSize(game->Size());
  // The width follows the screen's aspect and loses its fraction: an aspect of 0.5 gives 360 by
  // 720 pixels.
  const int width = static_cast<int>(ScreenAdaption::Instance().Aspect * kZonePictureHeight);
  m_zoneTexture = m_clipCamera->Capture({width, kZonePictureHeight});
  const std::shared_ptr<Sprite> photo = Sprite::FromTexture(m_zoneTexture, "ZoneClip");
  m_zoneClipSprite->SetSprite(photo);
  if (m_zoneClip) {
    m_zoneClip->SetSprite(photo);
  }
  const Ref<Node> clip = m_zoneClipSprite->GetNode();
  // A camera's size is half the height it sees, so twice the size is the height to fill. With a
  // size of 5 and a photograph 7.2 units high the scale is 10 / 7.2, about 1.39.
  const float scale = game->Size() * 2 / photo->Bounds().height;
  clip->SetLocalScale({scale, scale, 1});
  clip->SetLocalPosition({0, 0, 0});
  clip->SetActive(true);
  AppExtensions::SetActive(m_gameZonePanel, false);
}

// Both sprite holders let go of the photograph before the texture it was made from is dropped. The
// tests for null let this run when nothing was prepared.
void GameLogic::ReleaseZoneClip() {
  if (m_zoneClipSprite) {
    m_zoneClipSprite->SetSprite(nullptr);
    m_zoneClipSprite->GetNode()->SetActive(false);
  }
  if (m_zoneClip) {
    m_zoneClip->SetSprite(nullptr);
  }
  m_zoneTexture = nullptr;
}

}  // namespace lh
