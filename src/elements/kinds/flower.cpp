// The flower: two hits within a step, or in two steps in a row, bring it down and free the piece under it. The
// board grows a flower left at one hit point back at the end of a step in which it was not hit.

#include "board/game_area.h"
#include "elements/kinds/obstacle_rules.h"
#include "elements/kinds/piece_changes.h"
#include "elements/layer_item.h"
#include "level/game_logic.h"
#include "resources/game_audio_manager.h"
#include "stage/game_block.h"
#include "stage/records/anchored_obstacles.h"

namespace lh {

void Flower::InitBlock(GameArea& area) const {
  obstacles::WriteKind(area, point, GameElements::Flower, hp, obstacles::Overwrite::Always);
}

bool Flower::SetData(const GameArea& area, int x, int y, int hitPoints) {
  if (!area.HasGridDatas(x, y) || area.GetGridElementHp(x, y, GameElements::Flower) == hitPoints) {
    return false;
  }
  point = Position(x, y);
  hp = hitPoints;
  return true;
}

void Flower::EatBlockStart(GameArea& area, HitType /*hitType*/, TBlockColor /*hitColor*/) {
  if (hp < 1) {
    return;
  }
  --hp;
  if (hp > 0) {
    area.LayerOf(point.x, point.y, GameElements::Flower).hp = hp;
    const GameLogic* logic = obstacles::ControllerOf(area);
    if (const Ref<LayerItem> view = logic ? logic->GetLayerView(point, GameElements::Flower) : Ref<LayerItem>()) {
      view->PlayAnimation(std::to_string(hp));
    }
    GameAudioManager::PlaySound("sound_fruitbox_hit");
  }
  obstacles::RedrawCell(area, point);
}

void Flower::EatBlockEnd(GameArea& area) const {
  if (hp > 0) {
    return;
  }
  obstacles::CollectPiece(area, point, GameElements::Flower);
  DestroyBlock(area);
  if (GameBlock* tile = obstacles::TileAt(area, point)) {
    tile->SetMoveAble(true);
  }
}

void Flower::DestroyBlock(GameArea& area) const {
  obstacles::ClearKind(area, point, GameElements::Flower);
  obstacles::RedrawCell(area, point);
}

}  // namespace lh
