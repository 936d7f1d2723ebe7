// What an eaten special piece, colour bottle, cream can or surprise box sets off beyond its own cell.

#include <array>
#include <cmath>
#include <functional>

#include "board/eat_support.h"
#include "board/eat_views.h"
#include "board/game_area.h"
#include "board/grid_eating.h"
#include "level_ui/ui_game_left.h"
#include "platform/scene/node.h"
#include "resources/agile_manager/agile_manager.h"
#include "resources/agile_manager/mode1_agile.h"
#include "resources/agile_manager/mode2_agile.h"
#include "stage/game_block.h"
#include "stage/game_uitil.h"

namespace lh {
namespace {

using E = GameElements;
using Item = GameArea::GridEatingItem;

constexpr int kColorBottleTries = 5;
constexpr int kCreamCanReach = 1;

/// Whether the board is the one the level shows: only its pieces fly. Those of other boards land at once.
bool IsDrawn(const GameArea& board) {
  const GameLogic* logic = eating::Controller();
  return logic && logic->gameArea.get() == &board;
}

/// The board a flight was launched from, when it lands: null once the level has been left.
GameArea* StillShown(GameArea* launched) {
  const GameLogic* logic = eating::Controller();
  return logic && logic->gameArea.get() == launched ? launched : nullptr;
}

/// What lands, on the board it was launched from; null when that board is gone.
using Landing = std::function<void(GameArea* area)>;

/// A flight has landed: once every flight has, the cells they held are free again.
void LandFlight(GameArea* area) {
  if (area) {
    --area->m_magicAgileCount;
    area->ResetchangeAgileUsingPos();
  }
}

/// The tile of the cell now belongs to a flight: it neither moves, changes colour nor takes hits until it lands.
void LockForFlight(GameArea& area, Position cell, GameBlock& tile) {
  area.m_colorChangePosList.Add(cell);
  tile.SetMoveAble(false);
  tile.SetColorAble(false);
  area.changeAgileUsingPosList.Add(cell);
  ++area.m_magicAgileCount;
}

/// A named flight from one cell to another, and its landing; without a flight it lands at once.
void Fly(GameArea& board, Mode1Agile* flight, Position from, Position to, Landing landing) {
  if (!flight) {
    landing(&board);
    return;
  }
  GameLogic* logic = eating::Controller();
  const Vec3 start = logic->GetTransPos(from.x, from.y);
  const Vec3 end = logic->GetTransPos(to.x, to.y);
  flight->MoveFromTo(DVec3(start), DVec3(end));
  // The level may have been left by the time it lands.
  GameArea* launched = &board;
  flight->OnAllComplete([launched, landing] { landing(StillShown(launched)); });
  flight->Play();
}

/// The flight of a colour bottle's paint, turned towards its cell; none on a board that is not drawn.
Mode1Agile* PaintFlight(const GameArea& board, TBlockColor color, Position from, Position to) {
  GameLogic* logic = eating::Controller();
  if (!IsDrawn(board)) {
    return nullptr;
  }
  Mode1Agile& flight = AgileManager::Mode1("ColorBottle_Fly_" + GameUitil::GetTBlockColorStr(color)).Object();
  const Vec3 start = logic->GetTransPos(from.x, from.y);
  const Vec3 end = logic->GetTransPos(to.x, to.y);
  flight.RotateTo({0, 0, eating::AngleBetween(start, end)});
  flight.Sound(eating::IsSkin1() ? "sound_colorbottle_fly" : "");
  return &flight;
}

void PaintArrives(GameArea* area, Position cell, Ref<GameBlock> painted, TBlockColor color) {
  GameBlock* tile = painted.Get();
  if (area && tile && area->m_blocks[cell.x][cell.y] == painted) {
    tile->RefreshBlockSprite();
    tile->PlayAnimation("BottleChangecolor");
    eating::PlayEffectOn(tile->m_blockTransform, "Effect_ItemChange" + GameUitil::GetTBlockColorStr(color), {},
                         eating::kUnscaled, 0, {}, "sound_colorbottle_eatblock");
  }
  LandFlight(area);
}

/// The angle of the grow mask towards each neighbour of a cream can.
float CreamGrowTurn(TDirection dir) {
  switch (dir) {
    case TDirection::EDir_Up:
      return -180;
    case TDirection::EDir_Right:
      return 90;
    case TDirection::EDir_Left:
      return -90;
    case TDirection::EDir_RightUp:
      return 135;
    case TDirection::EDir_RightDown:
      return 45;
    case TDirection::EDir_LeftDown:
      return -45;
    case TDirection::EDir_LeftUp:
      return -135;
    default:
      return 0;
  }
}

void ShowUnderCreamGrowing(GameArea& area, Position can, Position cell) {
  GameLogic* logic = eating::Controller();
  const Ref<Node> grow = eating::TakeFromStatePool("Effect_UnderCreamGrow");
  if (!logic || !grow) {
    eating::RedrawLayers(cell.x, cell.y);
    return;
  }
  grow->SetParent(logic->m_capsPool);
  grow->SetLocalPosition({GameLogic::GetXPos(cell.x), -GameLogic::GetYPos(cell.y), 0});
  eating::SetSortOrder(grow, GameLogic::GetLayerDepth(area.GetElementLayerIndex(E::UnderCream)));
  const float turn = cell == can ? 0 : CreamGrowTurn(GameUitil::GetDirFromPos(can, cell));
  if (const Ref<Node> mask = grow->FindPath("Icon/Mask")) {
    mask->SetLocalAngles({0, 0, turn});
  }
  eating::PlayTween("UnderCream_Grow", grow, [grow, cell] {
    eating::RedrawLayers(cell.x, cell.y);
    if (grow) {
      grow->SetActive(false);
    }
  });
}

/// The first listed target of the highest score above 0 whose cell holds a plain piece that may be picked.
Position BestSpBoxTarget(GameArea& area) {
  int best = 0;
  int chosen = -1;
  for (const auto& [gridId, target] : area.SpBoxTargets.target) {
    const Position cell = Position::CreatePosition(gridId);
    const GameBlock* tile = cell.IsAvailable() ? area.m_blocks[cell.x][cell.y].Get() : nullptr;
    if (target.score > best && tile && tile->SelectAble(cell.x, cell.y) && tile->element == E::Block) {
      best = target.score;
      chosen = gridId;
    }
  }
  if (chosen < 0) {
    return Position::UnAvailablePos;
  }
  SpBoxTarget& target = area.SpBoxTargets.target.At(chosen);
  if (--target.hp <= 0) {
    area.SpBoxTargets.target.Remove(chosen);
  }
  return Position::CreatePosition(chosen);
}

Position SpBoxDestination(GameArea& area) {
  const Position best = area.SpBoxTargets.target.empty() ? Position::UnAvailablePos : BestSpBoxTarget(area);
  if (best != Position::UnAvailablePos) {
    return best;
  }
  GameLogic* logic = eating::Controller();
  return logic ? logic->FindRandomPos(TBlockColor::None, area.m_colorChangePosList) : Position::UnAvailablePos;
}

/// The tile that the box's piece replaces is collected, with what it carried.
void CollectReplaced(GameBlock& tile, Position cell, float delay) {
  eating::CountsCollect(cell.x, cell.y, tile.element, tile.color, delay);
  GameLogic* logic = eating::Controller();
  if (tile.hasFestival && logic) {
    logic->CollectFestivalCoin(cell.x, cell.y, delay);
  }
  if (tile.hasSnow) {
    if (logic) {
      logic->PlayCollectSnowEffect(cell.x, cell.y, delay);
    }
    eating::CountsCollect(cell.x, cell.y, E::SnowMaker, TBlockColor::None, delay);
  }
  tile.hasFestival = false;
  tile.hasSnow = false;
}

/// The box's content takes the cell at once; the flight only shows it.
void PlaceSpBoxContent(GameArea& area, SpBoxData& box, Position cell, GameBlock& tile, float flightLength) {
  if (GameUitil::IsGridElement(box.element)) {
    if (GridData* layer = eating::LayerOf(area, cell.x, cell.y, box.element)) {
      layer->element = box.element;
      layer->hp = box.elementHp;
    }
    return;
  }
  CollectReplaced(tile, cell, flightLength);
  box.elementHp = std::min(box.elementHp, GameUitil::GetElementMaxHp(box.element));
  if (box.element == E::IceCage) {
    tile.SetIceCageElement(IceCageData{tile.element, tile.hp, tile.color});
  }
  tile.SetElement(box.element, false);
  tile.hp = box.elementHp;
}

void SpBoxPieceArrives(GameArea* area, Position cell, bool onLayer) {
  GameBlock* tile = area ? area->m_blocks[cell.x][cell.y].Get() : nullptr;
  if (!tile) {
    LandFlight(area);
    return;
  }
  eating::PlayEffectOn(tile->m_blockTransform, "Effect_SPboxItem", {}, eating::kUnscaled);
  if (onLayer) {
    eating::RedrawLayers(cell.x, cell.y);
    LandFlight(area);
    return;
  }
  tile->RefreshPrefab();
  tile->RefreshBlockSprite();
  eating::PlaySkin1Sound(GameUitil::GetGenSpecialAudioStr(tile->element));
  const Ref<GameBlock> shown = tile;
  const Ref<Node> ani = tile->m_blockTransform ? tile->m_blockTransform->Find("Ani") : Ref<Node>();
  if (!ani) {
    LandFlight(area);
    return;
  }
  eating::PlayTween("SpBox_ShowBomb", ani, [area, shown] {
    LandFlight(StillShown(area));
    if (GameBlock* landed = shown.Get()) {
      landed->PlayIdleAnimation();
    }
  });
}

void LaunchSpBoxPiece(GameArea& area, Position box, SpBoxData& content) {
  const Position cell = SpBoxDestination(area);
  GameBlock* tile = cell.IsAvailable() ? area.m_blocks[cell.x][cell.y].Get() : nullptr;
  if (!tile) {
    return;
  }
  GameLogic* logic = eating::Controller();
  Mode1Agile* flight = nullptr;
  if (IsDrawn(area)) {
    const Ref<Node> magic = eating::TakeFromStatePool("Effect_SPbox1Magic");
    flight = &AgileManager::Mode1("SpBox_Magic_Fly").Object(magic);
    const Vec3 from = logic->GetTransPos(box.x, box.y);
    const Vec3 to = logic->GetTransPos(cell.x, cell.y);
    if (const Ref<Node> empty = magic ? magic->Find("Empty") : Ref<Node>()) {
      empty->SetLocalAngles({0, 0, eating::AngleBetween(from, to)});
    }
  }
  const float flightLength = flight ? flight->GetDuration() : 0;
  PlaceSpBoxContent(area, content, cell, *tile, flightLength);
  LockForFlight(area, cell, *tile);
  const bool onLayer = GameUitil::IsGridElement(content.element);
  Fly(area, flight, box, cell, [cell, onLayer](GameArea* landed) { SpBoxPieceArrives(landed, cell, onLayer); });
}

}  // namespace

void Item::ProcessBomb() {
  GameBlock* tile = m_block.Get();
  if (!tile) {
    return;
  }
  GameArea& area = Area();
  switch (tile->element) {
    case E::LineHorizontal:
      return area.EatLineHorizontal(position, 0, m_hitType);
    case E::LineVertical:
      return area.EatLineVertical(position, 0, m_hitType);
    case E::Bomb:
      area.BombSquare("EatEffect_Bomb", position, 2, 4, 0, false, m_hitType, false);
      if (GameLogic* logic = eating::Controller()) {
        logic->PlayCameraEffect("Camera_Bomb", logic->GetTransPos(position.x, position.y), 0);
      }
      return;
    case E::Rainbow:
      return area.EatAColor(area.GetMaxColor(), position, E::None, Position::UnAvailablePos, 0, m_hitType, false);
    case E::FlyBomb:
      return area.StartFlyBomb(position, 0, E::Block, true, true, m_hitType);
    default:
      return;
  }
}

void Item::ProcessColorBottle() {
  GameBlock* bottle = m_block.Get();
  GameLogic* logic = eating::Controller();
  if (!bottle || !logic) {
    return;
  }
  GameArea& area = Area();
  const TBlockColor color = bottle->color;
  for (int i = 0; i < kColorBottleTries; ++i) {
    const Position cell = logic->FindRandomPos(color, area.m_colorChangePosList);
    GameBlock* tile = cell.IsAvailable() ? area.m_blocks[cell.x][cell.y].Get() : nullptr;
    if (!tile) {
      continue;
    }
    LockForFlight(area, cell, *tile);
    tile->color = color;
    const Ref<GameBlock> painted = tile;
    Fly(area, PaintFlight(area, color, position, cell), position, cell,
        [cell, painted, color](GameArea* landed) { PaintArrives(landed, cell, painted, color); });
  }
}

void Item::ProcessUnderCreamCan() {
  GameArea& area = Area();
  const int target = area.GetCollectTargetIndex(E::UnderCream, TBlockColor::None);
  for (int x = position.x - kCreamCanReach; x <= position.x + kCreamCanReach; ++x) {
    for (int y = position.y - kCreamCanReach; y <= position.y + kCreamCanReach; ++y) {
      const Position cell(x, y);
      if (area.HasGridDatas(x, y) && !area.HasGridElement(x, y, E::UnderCream) && !area.HasUnEliminateElement(x, y)) {
        if (GridData* layer = eating::LayerOf(area, x, y, E::UnderCream)) {
          layer->element = E::UnderCream;
          layer->hp = 1;
        }
        ShowUnderCreamGrowing(area, position, cell);
      } else if (target >= 0) {
        ++area.CollectTargets[static_cast<size_t>(target)].currentNum;
        if (UIGameLeft* panel = UIGameLeft::Instance.Get()) {
          panel->RefreshCollectTarget(target, 1);
        }
      }
    }
  }
}

void Item::ProcessSpBox() {
  GameArea& area = Area();
  std::shared_ptr<SpBoxData>* found = area.SpBoxes.target.Find(position.ToInt());
  if (m_element != E::SpBox || !found) {
    return;
  }
  // The box may leave the board while its pieces are made; keep it.
  const std::shared_ptr<SpBoxData> box = *found;
  for (int i = 0; i < box->count; ++i) {
    LaunchSpBoxPiece(area, position, *box);
  }
}

}  // namespace lh
