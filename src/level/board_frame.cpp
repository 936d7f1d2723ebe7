// Placing the pieces each frame: at their cells, shifted by their fall and their push, clipped and squeezed where
// they come out of the board's edges, spawn points and portals.

#include <cmath>

#include "board/game_area.h"
#include "elements/layer_item.h"
#include "framework/util/app_extensions.h"
#include "level/game_logic.h"
#include "platform/anim/clip_player.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/node.h"
#include "resources/effects/effect_manager.h"
#include "resources/effects/particle_effect.h"
#include "stage/game_block.h"

namespace lh {
namespace {

/// How far a mirror copy stands off its cell's edge, and the rounding of a fall just above a cell.
constexpr float kMirrorGap = 0.1f;
constexpr float kRowEpsilon = 0.001f;
// Compared with a squared distance, so poses less than 0.00001 apart count as the same.
constexpr float kSamePose = 1e-10f;

// The squeeze of a piece that comes out of an edge: narrow at first, then swelling a little past its width.
constexpr float kSqueezeReach = 1.1f;
constexpr float kSqueezeStart = 0.275f;
constexpr float kSqueezeRise = 0.45f;
constexpr float kSqueezeSpan = 0.75f;
constexpr float kSqueezeBase = 0.55f;
constexpr float kSqueezeNarrowest = 0.7f;
constexpr float kPictureScale = 100;

bool Same(Vec3 a, Vec3 b) {
  const Vec3 difference = a - b;
  return glm::dot(difference, difference) < kSamePose;
}

/// The width of a piece of which that share has come out into its row.
float SqueezeOf(float emerged) {
  // The share is stretched by 1.1, which is why a piece ends a little too wide. With 0.2 out, the
  // reach of 0.22 is below the start and the width is 0.7; with all of it out, the reach of 1.1
  // gives 0.55 + 0.825 * 0.6 = 1.045.
  const float reach = kSqueezeReach * emerged;
  if (reach <= kSqueezeStart) {
    return kSqueezeNarrowest;
  }
  return kSqueezeBase + (reach - kSqueezeStart) * kSqueezeRise / kSqueezeSpan;
}

void ScalePicture(GameBlock& tile, Vec3 scale) {
  // The scale is written when it really changes, since this runs for falling pieces each frame.
  if (tile.m_blockTransform && !Same(tile.m_blockTransform->LocalScale(), scale)) {
    tile.SetTransScale(scale.x, scale.y, scale.z);
  }
}

void HidePicture(GameBlock& tile) {
  ScalePicture(tile, {0, 0, 0});
}

void ShowMirror(GameBlock& tile) {
  if (!tile.m_mirrorTrans->IsActiveSelf()) {
    tile.m_mirrorTrans->SetActive(true);
  }
}

/// Back to a whole piece over real cells.
void ResetPiece(GameBlock& tile) {
  ScalePicture(tile, GameBlock::BLOCK_SCALE);
  tile.SetMaskAble(false);
  if (tile.m_mirrorTrans) {
    // The mirror is shrunk to nothing here rather than destroyed; DrawPiece destroys it once the
    // piece is landing or at rest.
    tile.m_mirrorTrans->SetLocalScale({0, 0, 0});
  }
  const Ref<Node> icon = tile.mainIcon ? tile.mainIcon->GetNode() : Ref<Node>();
  if (icon && !Same(icon->LocalPosition(), {0, 0, 0})) {
    icon->SetLocalPosition({0, 0, 0});
  }
}

bool IsDrawnThisFrame(const GameBlock& tile) {
  // A piece left out here is neither updated nor moved by DrawGraphics, so it keeps its last pose.
  switch (tile.curState()) {
    case BlockState::Generate:
    case BlockState::Destorying:
    case BlockState::Destory:
      return false;
    case BlockState::Eating:
      // A rainbow pulls its pieces towards it; lines and blasts leave them where they were hit.
      return tile.hitBy == HitType::Rainbow;
    default:
      return true;
  }
}

bool IsFalling(const GameBlock& tile) {
  return tile.curState() == BlockState::Moving || tile.curState() == BlockState::MovingEnd;
}

}  // namespace

void GameLogic::DrawGraphics() {
  LayerItem::FreeRetired();
  for (int x = BlockXStart; x <= BlockXEnd; ++x) {
    for (int y = BlockYStart; y <= BlockYEnd; ++y) {
      GameBlock* tile = gameArea->HasGridDatas(x, y, false) ? gameArea->GetBlock(x, y) : nullptr;
      if (tile && IsDrawnThisFrame(*tile)) {
        DrawPiece(*tile, x, y);
      }
    }
  }
}

void GameLogic::DrawPiece(GameBlock& tile, int x, int y) {
  tile.Update();
  if (IsFalling(tile)) {
    // A falling piece without a picture is left before it is placed, so it stays where it was last
    // put.
    if (!tile.mainIcon || !tile.mainIcon->GetSprite()) {
      return;
    }
    if (gameArea->UsePathDrop) {
      PathDrop(tile, x, y);
    } else {
      StraightDrop(tile, x, y);
    }
  }
  const BlockState state = tile.curState();
  if ((state == BlockState::Normal || state == BlockState::MovingEnd) && tile.m_mirrorTrans) {
    tile.DestroyMirror();
  }
  // The offsets are added in board direction, where y grows downwards, and the sum is negated for
  // the screen. A y_move of -30 therefore shows the piece 30 units above its cell.
  const float moveX = GetXPos(x) + static_cast<float>(tile.x_move) + tile.m_impactMove.x;
  const float moveY = -(GetYPos(y) + static_cast<float>(tile.y_move) + tile.m_impactMove.y);
  tile.SetTransPosition(moveX, moveY, static_cast<float>(-y));
}

void GameLogic::StraightDrop(GameBlock& tile, int x, int y) {
  // A piece that has arrived, or that also moves sideways, is drawn whole.
  if (tile.y_move >= 0 || tile.x_move != 0) {
    ResetPiece(tile);
    return;
  }
  // The number of rows still to fall, less a hair. A piece exactly one row above gives 0.999,
  // which rounds up to 1; without the hair a rounding error could make it 2 and name a row too
  // high.
  const float fallen = static_cast<float>(-tile.y_move) / BLOCKHEIGHT - kRowEpsilon;
  const int highestRow = y - static_cast<int>(std::ceil(fallen));
  // Until the piece has come down to targetY it stays hidden. Setting targetY to -1 afterwards
  // lifts that limit for the rest of the fall.
  if (highestRow < tile.targetY) {
    HidePicture(tile);
    return;
  }
  tile.targetY = -1;
  // A spawn cell with a rope on the lower edge of the cell above it is treated like an edge of the
  // board, although there is a real cell above.
  const bool heldSpawn = gameArea->HasBirth(x, highestRow + 1) && gameArea->HasDownRope(x, highestRow);
  if (highestRow != -1 && gameArea->HasGridDatas(x, highestRow, false) && !heldSpawn) {
    ResetPiece(tile);
  } else if (gameArea->HasGridDatas(x, highestRow + 1, false)) {
    // The piece is between a row without a cell and a real one below it, so it is clipped and
    // squeezed while it comes out.
    tile.SetMaskAble(true);
    // The share that has entered the lower row. With 1.5 rows to fall, fallen is 1.499 and emerged
    // is 1 - 1.499 + 1 = 0.501.
    const float emerged = std::floor(fallen) - fallen + 1;
    const float width = SqueezeOf(emerged);
    ScalePicture(tile, {kPictureScale * width, kPictureScale, 1});
    const Portal* portal = gameArea->PortalMap.target.Find(Position::ToInt(x, y));
    if (gameArea->HasFlag(x, y, GridFlag::Portal) && tile.m_mirrorTrans && portal && portal->from.IsAvailable()) {
      const Position entrance = portal->from;
      AnimateExitPortal(entrance);
      ShowMirror(tile);
      // The mirror sinks below the entrance by as much as the piece has come out here, so the two
      // look like one piece passing through.
      const float sunk = kMirrorGap + emerged * BLOCKHEIGHT;
      tile.m_mirrorTrans->SetLocalPosition({GetXPos(entrance.x), -GetYPos(entrance.y) - sunk, 0});
      tile.m_mirrorTrans->SetLocalScale({kPictureScale * width, kPictureScale, 1});
    }
  } else {
    HidePicture(tile);
  }
  WobbleCover(x, y);
}

void GameLogic::WobbleCover(int x, int y) {
  const Position cell(x, y);
  // Foam is asked first, so a cell with both covers moves just the foam.
  if (gameArea->HasGridElement(x, y, GameElements::Foam)) {
    if (const Ref<LayerItem> foam = GetLayerView(cell, GameElements::Foam)) {
      foam->PlayAnimation("Bubble1Move");
    }
  } else if (gameArea->HasGridElement(x, y, GameElements::HardTiles)) {
    if (const Ref<LayerItem> tiles = GetLayerView(cell, GameElements::HardTiles)) {
      tiles->PlayAnimation("TileMove");
    }
  }
}

void GameLogic::PathDrop(GameBlock& tile, int x, int y) {
  if (tile.x_move == 0 && tile.y_move == 0) {
    ScalePicture(tile, GameBlock::BLOCK_SCALE);
    tile.SetMaskAble(false);
    return;
  }
  const float cellsX = static_cast<float>(tile.x_move) / BLOCKWIDTH;
  const float cellsY = static_cast<float>(tile.y_move) / BLOCKWIDTH;
  const auto reach = [](int from, float cells) {
    // Rounds away from the cell, to the furthest one the piece still touches: from 4, an offset of
    // -0.3 gives 3 and an offset of 1.2 gives 6.
    return cells < 0 ? from - static_cast<int>(std::ceil(-cells)) : from + static_cast<int>(std::ceil(cells));
  };
  const int curX = reach(x, cellsX);
  const int curY = reach(y, cellsY);
  // The far end lies over a real cell, so there is no edge to clip at.
  if (gameArea->HasGridDatas(curX, curY, false)) {
    return;
  }
  const bool alongRow = std::abs(cellsX) > std::abs(cellsY);
  // One step back towards the piece's own cell, along the axis with the larger offset. If that is
  // no cell either, the piece is not crossing an edge.
  const Position back =
      alongRow ? Position(cellsX > 0 ? curX - 1 : curX + 1, curY) : Position(curX, cellsY > 0 ? curY - 1 : curY + 1);
  if (!back.IsAvailable() || !gameArea->HasGridDatas(back.x, back.y, false)) {
    return;
  }
  tile.SetMaskAble(true);
  const float travelled = alongRow ? std::abs(cellsX) : std::abs(cellsY);
  const float fraction = travelled - std::floor(travelled);
  const Portal* portal = gameArea->PortalMap.target.Find(Position::ToInt(x, y));
  if (!gameArea->HasFlag(x, y, GridFlag::Portal) || !tile.m_mirrorTrans || !portal || !portal->from.IsAvailable()) {
    return;
  }
  AnimateExitPortal(portal->from);
  ShowMirror(tile);
  tile.m_mirrorTrans->SetLocalPosition(PathMirrorPosition(portal->from, fraction));
}

Vec3 GameLogic::PathMirrorPosition(Position entrance, float fraction) const {
  const Vec3 centre{GetXPos(entrance.x), -GetYPos(entrance.y), 0};
  // No fraction means the piece sits exactly on a cell; going on would push the mirror more than a
  // whole cell away.
  if (fraction == 0) {
    return centre;
  }
  // The less there is left to travel, the further the mirror has sunk: a fraction of 0.25 gives
  // three quarters of BLOCKHEIGHT plus the gap.
  const float sunk = kMirrorGap + (1 - fraction) * BLOCKHEIGHT;
  int gaps = 0;
  Position gap;
  for (TDirection side : {TDirection::EDir_Up, TDirection::EDir_Right, TDirection::EDir_Down, TDirection::EDir_Left}) {
    const Position next = GoTo(entrance, side, 1);
    if (!next.IsAvailable() || !gameArea->HasGridDatas(next.x, next.y, false)) {
      ++gaps;
      gap = next;
    }
  }
  Position towards;
  // A single empty side is where the mirror disappears, the same rule by which DressingRotation
  // turns the portals.
  if (gaps == 1) {
    towards = gap;
  } else {
    // Away from the first cell that feeds the entrance; an entrance that nothing feeds keeps the mirror at its centre.
    const PathData* path = PathAt(entrance);
    if (!path || path->fromGrids[0] == PathData::kNoLink) {
      return centre;
    }
    const Position feeder = Position::CreatePosition(path->fromGrids[0]);
    // The feeder's cell reflected through the entrance. For an entrance at (3, 4) fed from (3, 3)
    // this is (3, 5), so the mirror moves down.
    towards = Position(2 * entrance.x - feeder.x, 2 * entrance.y - feeder.y);
  }
  if (towards.x == entrance.x) {
    // Rows grow downwards, local y upwards.
    return centre + Vec3(0, towards.y > entrance.y ? -sunk : sunk, 0);
  }
  return centre + Vec3(towards.x > entrance.x ? sunk : -sunk, 0, 0);
}

void GameLogic::AnimateExitPortal(Position entrance) {
  const Ref<Node>* portal = portalFromList.Find(entrance);
  if (!portal || !*portal) {
    return;
  }
  const Ref<ClipPlayer> clips = AppExtensions::FindComponent<ClipPlayer>(*portal, "Ani");
  // The call comes on each frame of a crossing; while the clip plays, neither it nor the particles
  // are started again.
  if (!clips || clips->IsPlaying("PortalMove")) {
    return;
  }
  clips->Play("PortalMove");
  if (EffectManager::Instance) {
    EffectManager::Instance->CreateEffect<ParticleEffect>("Effect_PortalUpMove")
        ->SetTarget(*portal, false)
        ->SetScale(GameBlock::BLOCK_SCALE)
        ->Play();
  }
}

}  // namespace lh
