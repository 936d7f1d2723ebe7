// The big and the medium chocolate. A big one breaks at its last hit into two medium ones, and a medium one into two
// small ones; the pieces fly to free spots of the board and push out what stands there when the break's eat time ends.

#include <vector>

#include "board/eat_views.h"
#include "board/game_area.h"
#include "elements/kinds/kind_support.h"
#include "elements/kinds/obstacle_rules.h"
#include "elements/kinds/piece_changes.h"
#include "elements/layer_item.h"
#include "level/game_logic.h"
#include "level/level_flights.h"
#include "stage/game_block.h"
#include "stage/game_uitil.h"
#include "stage/records/square_obstacles.h"
#include "stage/records/stretched_obstacles.h"

namespace lh {
namespace {

constexpr GameElements kBig = GameElements::ChocolateBig;
constexpr GameElements kMedium = GameElements::ChocolateMedium;
constexpr GameElements kSmall = GameElements::ChocolateSmall;
constexpr int kSmallHp = 2;
constexpr float kHalfCellDrop = 55;

/// A chocolate's layer is emptied only while it still holds that chocolate.
void ClearLayerOf(Position cell, GameElements kind) {
  GameArea* area = kinds::PlayedBoard();
  const GridData* layer = area ? obstacles::LayerAt(*area, cell, kind) : nullptr;
  if (layer && layer->element == kind) {
    kinds::ClearLayer(cell, kind);
  }
}

bool HoldsUpperElement(const GameArea& area, Position cell) {
  for (const GameElements element : GameUitil::UpGridElements) {
    if (area.HasGridElement(cell.x, cell.y, element)) {
      return true;
    }
  }
  return false;
}

bool IsPortalExit(const GameArea& area, Position cell) {
  const Portal* portal = area.PortalMap.target.Find(cell.ToInt());
  return portal && portal->from.IsAvailable();
}

/// A spot for one cell of a landing piece: on the board, no entry of new pieces or portal exit, nothing above the
/// tile, and the tile, if any, a plain piece.
bool TakesPiece(const GameArea& area, Position cell) {
  if (!area.HasGridDatas(cell.x, cell.y) || HoldsUpperElement(area, cell)) {
    return false;
  }
  const GameBlock* tile = area.GetBlock(cell.x, cell.y);
  return !tile || GameUitil::IsBlock(tile->Element());
}

bool IsEntry(const GameArea& area, Position cell) {
  return area.HasBirth(cell.x, cell.y) || IsPortalExit(area, cell);
}

bool TakesMedium(const GameArea& area, Position top) {
  const Position bottom(top.x, top.y + 1);
  return !IsEntry(area, top) && TakesPiece(area, top) && TakesPiece(area, bottom) &&
         !area.HasRope(bottom, TDirection::EDir_Down);
}

bool TakesSmall(const GameArea& area, Position cell) {
  return !IsEntry(area, cell) && TakesPiece(area, cell);
}

/// Column by column, as the spots are drawn from the level's stream.
template <class Accepts>
std::vector<Position> FreeSpots(const GameArea& area, Accepts accepts) {
  std::vector<Position> spots;
  for (int x = 0; x < GameLogic::BlockCountX; ++x) {
    for (int y = 0; y < GameLogic::BlockCountY; ++y) {
      if (accepts(area, Position(x, y))) {
        spots.emplace_back(x, y);
      }
    }
  }
  return spots;
}

Position DrawSpot(GameArea& area, const std::vector<Position>& spots, Position fallback) {
  if (spots.empty()) {
    return fallback;
  }
  return spots[static_cast<size_t>(area.m_gameRandom.Range(0, static_cast<int32_t>(spots.size())))];
}

/// A piece lands on the cell: the tile there is collected with what it carries, and leaves the board.
void PushOutTile(GameArea& area, Position cell) {
  GameBlock* tile = area.GetBlock(cell.x, cell.y);
  if (!tile) {
    return;
  }
  kinds::Collect(cell, tile->Element(), tile->color);
  GameLogic* logic = GameLogic::Instance.Get();
  if (tile->hasFestival) {
    tile->hasFestival = false;
    if (logic) {
      logic->CollectFestivalCoin(cell.x, cell.y, 0);
    }
  }
  if (tile->hasSnow) {
    tile->hasSnow = false;
    if (logic) {
      logic->PlayCollectSnowEffect(cell.x, cell.y, 0);
    }
    kinds::Collect(cell, GameElements::SnowMaker, TBlockColor::None);
  }
  const GameElements element = tile->Element();
  area.MakeBlockFree(cell.x, cell.y);
  if (GridData* layer = obstacles::LayerAt(area, cell, element)) {
    *layer = GridData{};
  }
}

Vec3 Lowered(Vec3 position) {
  return {position.x, position.y - kHalfCellDrop, 0};
}

/// A medium chocolate flies to its spot; it lands with the end of the break, not of the flight.
void FlyMedium(Position from, Position to) {
  GameLogic* logic = GameLogic::Instance.Get();
  const Ref<Node> piece = logic ? eating::TakeFromStatePool("ChocolateMediumPrefab") : Ref<Node>();
  if (!piece) {
    return;
  }
  LevelFlight flight;
  flight.agileName = "ChocolateMedium_Fly";
  flight.object = piece;
  flight.from = Lowered(logic->GetTransPos(from.x, from.y));
  flight.to = Lowered(logic->GetTransPos(to.x, to.y));
  flight.onComplete = [piece] { eating::DisposeFromStatePool(piece); };
  flight.Play();
}

}  // namespace

// ---- The big chocolate

void ChocolateBig::InitBlock() {
  kinds::WriteLayer(point, kBig, hp);
}

void ChocolateBig::EatBlockStart() {
  if (hp < 1) {
    return;
  }
  --hp;
  if (hp > 0) {
    kinds::Redraw(point);
    return;
  }
  kinds::SetLayerHp(point, kBig, 0);
  GenMediumStart();
  DestroyBlock();
}

void ChocolateBig::GenMediumStart() {
  GameArea* area = kinds::PlayedBoard();
  if (!area) {
    return;
  }
  for (int i = 0; i < 2; ++i) {
    const Position own(point.x + i, point.y);
    genPos[i] = DrawSpot(*area, FreeSpots(*area, TakesMedium), own);
    obstacles::LockForFlight(*area, genPos[i]);
    area->ChocolateMediums.AddBlock(genPos[i]);
    FlyMedium(Position(point.x, point.y + i), genPos[i]);
  }
  const Ref<LayerItem> view = kinds::ViewAt(point, kBig);
  const Position anchor = point;
  eating::PlayTween("ChocolateBig_1", view ? view->GetNode() : Ref<Node>(), [anchor] { kinds::Redraw(anchor); });
  eating::PlaySkin1Sound(GameUitil::GetEatAudioStr(kBig, 0));
}

void ChocolateBig::GenMediumEnd() {
  GameArea* area = kinds::PlayedBoard();
  if (!area) {
    return;
  }
  for (const Position top : genPos) {
    PushOutTile(*area, top);
    PushOutTile(*area, Position(top.x, top.y + 1));
    obstacles::LandFlight(*area);
    kinds::Redraw(top);
  }
}

void ChocolateBig::DestroyBlock() {
  ClearLayerOf(point, kBig);
}

void ListChocolateBig::EatBlockEnd(int x, int y) {
  const auto chocolate = GetBlock(x, y);
  if (!chocolate || chocolate->hp > 0) {
    return;
  }
  std::erase(chocolateBig, chocolate);
  chocolate->GenMediumEnd();
}

// ---- The medium chocolate

void ChocolateMedium::InitBlock() {
  kinds::WriteLayer(point, kMedium, hp);
}

void ChocolateMedium::EatBlockStart() {
  if (hp < 1) {
    return;
  }
  --hp;
  if (hp == 0) {
    kinds::SetLayerHp(point, kMedium, 0);
    GenSmallStart();
  }
  kinds::Redraw(point);
}

void ChocolateMedium::GenSmallStart() {
  GameArea* area = kinds::PlayedBoard();
  if (!area) {
    return;
  }
  for (int i = 0; i < 2; ++i) {
    const Position own(point.x, point.y + i);
    genPos[i] = DrawSpot(*area, FreeSpots(*area, TakesSmall), own);
    if (GridData* layer = obstacles::LayerAt(*area, genPos[i], kSmall)) {
      *layer = GridData{kSmall, TBlockColor::None, kSmallHp};
    }
    obstacles::LockForFlight(*area, genPos[i]);
    kinds::FlyMarker("ChocolateSmall_Fly", GameUitil::GetElementImgStr(kSmall, TBlockColor::None, kSmallHp), own,
                     genPos[i], {});
  }
  if (GameLogic* logic = GameLogic::Instance.Get()) {
    const Vec3 at{static_cast<float>(static_cast<int>(GameLogic::GetXPos(point.x))),
                  -static_cast<float>(static_cast<int>(GameLogic::GetYPos(point.y))), 0};
    eating::PlayEffectOn(logic->m_capsPool, "Effect_ChocolateMedium1", at, Vec3{100, 100, 1});
  }
  eating::PlaySkin1Sound(GameUitil::GetEatAudioStr(kMedium, 0));
}

void ChocolateMedium::GenSmallEnd() {
  GameArea* area = kinds::PlayedBoard();
  if (!area) {
    return;
  }
  for (const Position cell : genPos) {
    PushOutTile(*area, cell);
    obstacles::LandFlight(*area);
    kinds::Redraw(cell);
  }
}

void ChocolateMedium::DestroyBlock() {
  ClearLayerOf(point, kMedium);
}

void ListChocolateMedium::AddBlock(Position cell) {
  ChocolateMedium& added = chocolateMedium.Add();
  added.point = cell;
  added.InitBlock();
}

void ListChocolateMedium::EatBlockEnd(int x, int y) {
  const auto chocolate = GetBlock(x, y);
  if (!chocolate || chocolate->hp > 0) {
    return;
  }
  std::erase(chocolateMedium, chocolate);
  chocolate->GenSmallEnd();
  chocolate->DestroyBlock();
}

}  // namespace lh
