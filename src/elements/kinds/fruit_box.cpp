// The fruit box: each hit takes a hit point, and the last one turns three plain pieces of the board into fruit.
// The fruit go first to the level's fruit-box target cells, the best first, then to plain pieces from the top row
// down; a fruit that finds no piece counts for the fruit target at once.

#include <algorithm>
#include <string>
#include <vector>

#include "board/game_area.h"
#include "elements/kinds/obstacle_rules.h"
#include "elements/kinds/piece_changes.h"
#include "elements/layer_item.h"
#include "framework/app/app.h"
#include "level/game_logic.h"
#include "level_ui/ui_game_left.h"
#include "resources/game_audio_manager.h"
#include "stage/game_block.h"
#include "stage/game_uitil.h"
#include "stage/records/square_obstacles.h"

namespace lh {
namespace {

/// The hit that leaves a full box at four hit points has a sound of its own in the first edition.
constexpr int kFirstHitHp = 4;

std::string HitSound(int hpLeft) {
  const bool skin1 = App::Skin() == AppSkin::Skin1();
  return skin1 && hpLeft != kFirstHitHp ? "sound_fruitbox_hit2" : "sound_fruitbox_hit";
}

/// The target cells that may take a fruit now, in the order of the level file.
std::vector<int> UsableTargets(const GameArea& area) {
  std::vector<int> usable;
  for (const auto& [gridId, target] : area.FruitBoxTargets.target) {
    if (obstacles::IsFreePlainPiece(area, Position::CreatePosition(gridId))) {
      usable.push_back(gridId);
    }
  }
  return usable;
}

/// The fruit that found no piece are counted for the fruit target at once.
void CountMissingFruit(GameArea& area, int missing) {
  const int index = area.GetCollectTargetIndex(GameElements::Fruit, TBlockColor::None);
  if (index < 0 || missing <= 0) {
    return;
  }
  GameLogic* logic = obstacles::ControllerOf(area);
  for (int fruit = 0; fruit < missing; ++fruit) {
    ++area.CollectTargets[static_cast<size_t>(index)].currentNum;
    if (logic) {
      logic->OnAddCollectEnd(index);
    }
    if (UIGameLeft* panel = UIGameLeft::Instance.Get()) {
      panel->RefreshCollectTarget(index, true);
    }
  }
}

}  // namespace

void FruitBox::InitBlock(GameArea& area) const {
  obstacles::WriteKind(area, point, GameElements::FruitBox, hp, obstacles::Overwrite::UnlessHeld);
}

bool FruitBox::SetData(const GameArea& area, int x, int y, int hitPoints) {
  if (!obstacles::FitsSquare(area, Position(x, y), area.FruitBoxs)) {
    return false;
  }
  point = Position(x, y);
  hp = hitPoints;
  return true;
}

void FruitBox::TakeHit(GameArea& area, float eatSeconds) {
  if (hp < 1) {
    return;
  }
  --hp;
  if (hp < 1) {
    area.LayerOf(point.x, point.y, GameElements::FruitBox).hp = 0;
    FindRandomPos(area);
    GenFruitStart(area, eatSeconds);
  } else {
    const GameLogic* logic = obstacles::ControllerOf(area);
    if (const Ref<LayerItem> view = logic ? logic->GetLayerView(point, GameElements::FruitBox) : Ref<LayerItem>()) {
      view->PlayAnimation(std::to_string(hp));
    }
    GameAudioManager::PlaySound(HitSound(hp));
  }
  obstacles::RedrawCell(area, point);
}

void FruitBox::FindRandomPos(GameArea& area) {
  genPos.clear();
  FindPosByConfig(area);
  for (int y = GameLogic::BlockYStart; y <= GameLogic::BlockYEnd && std::ssize(genPos) < GenFruitCount; ++y) {
    std::vector<Position> row = obstacles::FreePlainPiecesInRow(area, y);
    std::erase_if(row, [this](Position cell) { return std::ranges::find(genPos, cell) != genPos.end(); });
    while (!row.empty() && std::ssize(genPos) < GenFruitCount) {
      genPos.push_back(obstacles::TakeRandom(area, row));
    }
  }
}

void FruitBox::FindPosByConfig(GameArea& area) {
  std::vector<int> usable = UsableTargets(area);
  const auto scoreOf = [&area](int gridId) { return area.FruitBoxTargets.target.At(gridId).score; };
  std::ranges::stable_sort(usable, std::greater<>(), scoreOf);
  for (auto group = usable.begin(); group != usable.end() && std::ssize(genPos) < GenFruitCount;) {
    const auto groupEnd =
        std::find_if(group, usable.end(), [&](int gridId) { return scoreOf(gridId) != scoreOf(*group); });
    std::vector<Position> cells;
    std::ranges::transform(group, groupEnd, std::back_inserter(cells), Position::CreatePosition);
    while (!cells.empty() && std::ssize(genPos) < GenFruitCount) {
      const Position cell = obstacles::TakeRandom(area, cells);
      genPos.push_back(cell);
      FruitBoxTarget& target = area.FruitBoxTargets.target.At(cell.ToInt());
      if (--target.hp < 1) {
        area.FruitBoxTargets.target.Remove(cell.ToInt());
      }
    }
    group = groupEnd;
  }
}

void FruitBox::GenFruitStart(GameArea& area, float delay) {
  GameLogic* logic = obstacles::ControllerOf(area);
  const std::string fruit = GameUitil::GetElementImgStr(GameElements::Fruit, TBlockColor::None, 1);
  const Vec3 from = logic ? logic->GetTransPos(point.x, point.y) : Vec3();
  for (const Position cell : genPos) {
    GameBlock* tile = obstacles::TileAt(area, cell);
    if (logic) {
      logic->AddCollect(cell.x, cell.y, tile->element, tile->color, delay);
    }
    tile->SetElement(GameElements::Fruit, false);
    obstacles::LockForFlight(area, cell, *tile);
    obstacles::FlyPicture(area, "FruitBox_Fly", fruit, from, cell);
  }
  obstacles::PlayEffectOverSquare(area, "Effect_FruitBox_Eat", point, "sound_fruitbox_remove");
}

void FruitBox::GenFruitEnd(GameArea& area) {
  CountMissingFruit(area, GenFruitCount - static_cast<int>(genPos.size()));
  for (const Position cell : genPos) {
    if (GameBlock* tile = obstacles::TileAt(area, cell)) {
      obstacles::PayCarriedMarks(area, cell, *tile);
      tile->RefreshBlockSprite();
      GameAudioManager::PlaySound("sound_fruitbox_gen");
    }
    // Every cell was locked for its flight, whether or not its piece is still there.
    obstacles::LandFlight(area);
  }
  for (const Position cell : genPos) {
    if (obstacles::TileAt(area, cell)) {
      area.TryEatFruit(cell.x, cell.y, 0);
    }
  }
  genPos.clear();
}

void FruitBox::EatBlockEnd(GameArea& area) {
  if (hp < 1) {
    DestroyBlock(area);
    GenFruitEnd(area);
  }
}

void FruitBox::DestroyBlock(GameArea& area) const {
  obstacles::ClearKind(area, point, GameElements::FruitBox);
}

}  // namespace lh
