// The safe box: closed, only strong hits count; its last hit point goes to any hit, and it opens, paying its gold.

#include "board/game_area.h"
#include "elements/kinds/obstacle_rules.h"
#include "framework/app/app.h"
#include "level/game_logic.h"
#include "platform/scene/node.h"
#include "resources/effects/effect_manager.h"
#include "resources/effects/particle_effect.h"
#include "stage/game_block.h"
#include "stage/game_uitil.h"
#include "stage/records/anchored_obstacles.h"

namespace lh {
namespace {

constexpr int kClosedHp = 2;

void PlayOpenEffect(const GameArea& area, Position cell) {
  const GameLogic* logic = obstacles::ControllerOf(area);
  // The view may be missing; the effect then starts from the cell's own position instead.
  const Ref<Node> view = obstacles::ViewObject(area, cell, GameElements::SafeBox);
  if (!logic || !EffectManager::Instance) {
    return;
  }
  const bool skin1 = App::Skin() == AppSkin::Skin1();
  EffectManager::Instance->CreateEffect<ParticleEffect>(skin1 ? "Effect_Safebox" : "Effect_Safebox2")
      ->SetTarget(logic->m_capsPool, true)
      ->SetPosition(view ? DVec3(view->LocalPosition()) : DVec3(logic->GetTransPos(cell.x, cell.y)))
      ->SetScale(GameBlock::BLOCK_SCALE)
      ->SetAudio(skin1 ? GameUitil::GetEatAudioStr(GameElements::SafeBox, 0) : std::string())
      ->Play();
}

}  // namespace

// From 2 hit points a plain hit changes nothing, while a powerful one or clearGrid leaves 1 and
// redraws the cell. From 1 a hit of whatever type leaves 0 and opens the box within the same call.
void SafeBox::TakeHit(GameArea& area, HitType hitType, bool clearGrid) {
  if (hp >= kClosedHp) {
    if (!GameUitil::IsPowerfulHitType(hitType) && !clearGrid) {
      return;
    }
    --hp;
  } else if (hp == 1) {
    hp = 0;
  }
  if (hp > 0) {
    area.LayerOf(point.x, point.y, GameElements::SafeBox).hp = hp;
    obstacles::RedrawCell(area, point);
    return;
  }
  Open(area);
}

void SafeBox::Open(GameArea& area) const {
  PlayOpenEffect(area, point);
  if (haveGold) {
    obstacles::CollectPiece(area, point, GameElements::SafeBox);
  }
  // The element stays in the layer with 0 hit points until DestroyBlock clears it. The effect
  // above reads the view's position, so it is started before this change is drawn.
  area.LayerOf(point.x, point.y, GameElements::SafeBox).hp = 0;
  obstacles::RedrawCell(area, point);
}

// Opening and removal are separate steps: TakeHit brings hp to 0, and the box leaves its layer and
// the board's list only here.
void SafeBox::EatBlockEnd(GameArea& area) const {
  if (hp < 1) {
    DestroyBlock(area);
  }
}

void SafeBox::DestroyBlock(GameArea& area) const {
  const Position cell = point;
  obstacles::ClearKind(area, cell, GameElements::SafeBox);
  obstacles::RedrawCell(area, cell);
  // The board's entry may own the last share of this safe: it lives until the call is over.
  const auto* entry = area.Safeboxes.target.Find(cell.ToInt());
  const std::shared_ptr<SafeBox> keep = entry ? *entry : nullptr;
  // Goes last, because Remove drops the entry that the share above was copied from.
  area.Safeboxes.target.Remove(cell.ToInt());
}

}  // namespace lh
