// The fridge: a strong hit takes its cover off; after that every hit costs it a hit point and cages three plain
// pieces of the board, which land in their cages when the hit is over.

#include <string>
#include <vector>

#include "board/game_area.h"
#include "elements/kinds/obstacle_rules.h"
#include "elements/kinds/piece_changes.h"
#include "level/game_logic.h"
#include "resources/game_audio_manager.h"
#include "stage/game_block.h"
#include "stage/game_uitil.h"
#include "stage/records/cell_records.h"
#include "stage/records/square_obstacles.h"

namespace lh {

void Fridge::InitBlock(GameArea& area) const {
  obstacles::WriteKind(area, point, GameElements::Fridge, hp, obstacles::Overwrite::UnlessHeld);
}

bool Fridge::SetData(const GameArea& area, int x, int y, int hitPoints, int cageHp, bool hasCover) {
  if (!obstacles::FitsSquare(area, Position(x, y), area.Fridges)) {
    return false;
  }
  point = Position(x, y);
  cover = hasCover;
  hp = hitPoints;
  iceHp = cageHp;
  return true;
}

void Fridge::TakeHit(GameArea& area, HitType hitType, bool clearGrid) {
  if (hp < 1) {
    return;
  }
  if (cover) {
    if (GameUitil::IsPowerfulHitType(hitType) || clearGrid) {
      cover = false;
    }
  } else {
    --hp;
    if (hp <= 0) {
      area.LayerOf(point.x, point.y, GameElements::Fridge).hp = 0;
    }
    FindRandomPos(area);
    GenBlockStart(area);
  }
  obstacles::RedrawCell(area, point);
  GameAudioManager::PlaySound("sound_fruitbox_hit");
}

void Fridge::FindRandomPos(GameArea& area) {
  genPos.clear();
  std::vector<Position> candidates;
  for (int y = GameLogic::BlockYStart; y <= GameLogic::BlockYEnd; ++y) {
    const std::vector<Position> row = obstacles::FreePlainPiecesInRow(area, y);
    candidates.insert(candidates.end(), row.begin(), row.end());
  }
  while (!candidates.empty() && std::ssize(genPos) < GenBlockCount) {
    genPos.push_back(obstacles::TakeRandom(area, candidates));
  }
}

void Fridge::GenBlockStart(GameArea& area) {
  const std::string cage = GameUitil::GetElementImgStr(GameElements::IceCage, TBlockColor::None, iceHp);
  for (const Position cell : genPos) {
    GameBlock* tile = obstacles::TileAt(area, cell);
    const IceCageData caged{.elements = GameElements::Block, .hp = 1, .color = tile->color};
    tile->SetElement(GameElements::IceCage, false);
    tile->hp = iceHp;
    tile->SetIceCageElement(caged);
    obstacles::LockForFlight(area, cell, *tile);
    // A fridge of more hit points than its view has ices lets the rest leave from its middle.
    const std::string ice = "P" + std::to_string(GenCount + 1);
    ++GenCount;
    const Vec3 from = obstacles::PartPosition(area, point, GameElements::Fridge, ice);
    obstacles::FlyPicture(area, "FruitBox_Fly", cage, from, cell);
  }
}

void Fridge::GenBlockEnd(GameArea& area) {
  for (const Position cell : genPos) {
    if (GameBlock* tile = obstacles::TileAt(area, cell)) {
      obstacles::PayCarriedMarks(area, cell, *tile);
      tile->RefreshPrefab();
      tile->RefreshBlockSprite();
      tile->RefreshOrder(0);
      GameAudioManager::PlaySound("sound_fruitbox_gen");
    }
    // Every cell was locked for its flight, whether or not its piece is still there.
    obstacles::LandFlight(area);
  }
  genPos.clear();
}

void Fridge::EatBlockEnd(GameArea& area) {
  if (!cover) {
    GenBlockEnd(area);
  }
  if (hp < 1) {
    DestroyBlock(area);
  }
}

void Fridge::DestroyBlock(GameArea& area) const {
  obstacles::ClearKind(area, point, GameElements::Fridge);
}

}  // namespace lh
