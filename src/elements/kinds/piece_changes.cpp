#include "elements/kinds/piece_changes.h"

#include <algorithm>

#include "board/game_area.h"
#include "elements/kinds/obstacle_rules.h"
#include "level/game_logic.h"
#include "level/level_flights.h"
#include "platform/scene/node.h"
#include "resources/effects/effect_manager.h"
#include "resources/effects/particle_effect.h"
#include "stage/game_block.h"

namespace lh::obstacles {

GameBlock* TileAt(const GameArea& area, Position cell) {
  if (!cell.IsAvailable() || cell.x >= GameLogic::BlockCountX || cell.y >= GameLogic::BlockCountY) {
    return nullptr;
  }
  return area.m_blocks[cell.x][cell.y].Get();
}

bool IsFreePlainPiece(const GameArea& area, Position cell) {
  if (area.changeAgileUsingPosList.Contains(cell)) {
    return false;
  }
  const GameBlock* tile = TileAt(area, cell);
  return tile && tile->element == GameElements::Block && tile->SelectAble(cell.x, cell.y);
}

std::vector<Position> FreePlainPiecesInRow(const GameArea& area, int y) {
  std::vector<Position> found;
  for (int x = GameLogic::BlockXStart; x <= GameLogic::BlockXEnd; ++x) {
    if (IsFreePlainPiece(area, Position(x, y))) {
      found.emplace_back(x, y);
    }
  }
  return found;
}

Position TakeRandom(GameArea& area, std::vector<Position>& candidates) {
  const int index = area.m_gameRandom.Next(0, static_cast<int32_t>(candidates.size()));
  const Position taken = candidates[static_cast<size_t>(index)];
  candidates.erase(candidates.begin() + index);
  return taken;
}

void LockForFlight(GameArea& area, Position cell) {
  area.changeAgileUsingPosList.Add(cell);
  ++area.m_magicAgileCount;
}

void LockForFlight(GameArea& area, Position cell, GameBlock& tile) {
  tile.SetMoveAble(false);
  tile.SetColorAble(false);
  LockForFlight(area, cell);
}

void LandFlight(GameArea& area) {
  --area.m_magicAgileCount;
  area.ResetchangeAgileUsingPos();
}

void PayCarriedMarks(GameArea& area, Position cell, GameBlock& tile) {
  GameLogic* logic = ControllerOf(area);
  if (tile.hasFestival) {
    tile.hasFestival = false;
    if (logic) {
      logic->CollectFestivalCoin(cell.x, cell.y, 0);
    }
  }
  if (tile.hasSnow) {
    tile.hasSnow = false;
    if (logic) {
      logic->PlayCollectSnowEffect(cell.x, cell.y, 0);
      logic->AddCollect(cell.x, cell.y, GameElements::SnowMaker, TBlockColor::None, -1);
    }
  }
}

Vec3 PartPosition(const GameArea& area, Position cell, GameElements kind, const std::string& part) {
  const Ref<Node> view = ViewObject(area, cell, kind);
  const Ref<Node> found = view ? view->Find(part) : Ref<Node>();
  if (found) {
    return Vec3(found->WorldPosition());
  }
  if (view) {
    return Vec3(view->WorldPosition());
  }
  const GameLogic* logic = ControllerOf(area);
  return logic ? logic->GetTransPos(cell.x, cell.y) : Vec3();
}

void FlyPicture(const GameArea& area, const std::string& flight, const std::string& sprite, Vec3 from, Position to) {
  const GameLogic* logic = ControllerOf(area);
  if (!logic) {
    return;
  }
  LevelFlight{
      .agileName = flight,
      .image = sprite,
      .from = from,
      .to = logic->GetTransPos(to.x, to.y),
  }
      .Play();
}

void PlayEffectOverSquare(const GameArea& area, const std::string& effect, Position anchor, const std::string& sound) {
  const GameLogic* logic = ControllerOf(area);
  if (!logic || !EffectManager::Instance) {
    return;
  }
  const float half = GameBlock::blockSize * 0.5f;
  const DVec3 centre(static_cast<int>(GameLogic::GetXPos(anchor.x)) + half,
                     -static_cast<int>(GameLogic::GetYPos(anchor.y)) - half, 0);
  EffectManager::Instance->CreateEffect<ParticleEffect>(effect)
      ->SetTarget(logic->m_capsPool, true)
      ->SetPosition(centre)
      ->SetScale(GameBlock::BLOCK_SCALE)
      ->SetAudio(sound)
      ->Play();
}

}  // namespace lh::obstacles
