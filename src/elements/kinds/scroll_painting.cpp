// The scroll painting: a strong hit takes its cover off; open, it gives up one of its six pieces to each hit.

#include <string>

#include "board/game_area.h"
#include "elements/kinds/obstacle_rules.h"
#include "elements/kinds/piece_changes.h"
#include "elements/layer_item.h"
#include "level/game_logic.h"
#include "platform/scene/node.h"
#include "stage/game_uitil.h"
#include "stage/records/square_obstacles.h"

namespace lh {
namespace {

Ref<LayerItem> ViewOf(const GameArea& area, Position anchor) {
  const GameLogic* logic = obstacles::ControllerOf(area);
  return logic ? logic->GetLayerView(anchor, GameElements::ScrollPainting) : Ref<LayerItem>();
}

/// The picture that the hit at this hp takes flies from its place on the painting, the first two low, the rest high.
CollectLook PieceLook(const GameArea& area, Position anchor, int hp) {
  const int piece = ScrollPainting::MaxCount + 1 - hp;
  const char* flight = piece < 3 ? "CollectScrollPainting1" : "CollectScrollPainting2";
  CollectLook look{
      .icon = "drawing" + std::to_string(piece),
      .agileName = flight,
      .curtainAgileName = flight,
      .carrier = "Effect_ScrollPaintingFly",
  };
  const Ref<LayerItem> view = ViewOf(area, anchor);
  const Ref<Node> object = view ? view->GetNode() : Ref<Node>();
  const Ref<Node> place = object ? object->Find("SpriteHp" + std::to_string(hp)) : Ref<Node>();
  if (place) {
    look.start = look.curtainStart = Vec3(place->WorldPosition());
  }
  return look;
}

}  // namespace

void ScrollPainting::InitBlock(GameArea& area) const {
  obstacles::WriteKind(area, point, GameElements::ScrollPainting, hp, obstacles::Overwrite::UnlessHeld);
}

bool ScrollPainting::SetData(const GameArea& area, int x, int y, int pieces, bool covered) {
  if (!obstacles::FitsSquare(area, Position(x, y), area.ScrollPaintings)) {
    return false;
  }
  cover = covered;
  point = Position(x, y);
  hp = pieces;
  return true;
}

void ScrollPainting::TakeHit(GameArea& area, HitType hitType, bool clearGrid) {
  if (cover) {
    if (GameUitil::IsPowerfulHitType(hitType) || clearGrid) {
      Open(area);
    }
    return;
  }
  if (hp >= 1) {
    GivePiece(area);
  }
}

void ScrollPainting::Open(GameArea& area) {
  cover = false;
  const Ref<LayerItem> view = ViewOf(area, point);
  // The cell is drawn open once the cover has come off, on whatever board the level then plays.
  Action redraw = [anchor = point] {
    if (GameLogic* logic = GameLogic::Instance.Get()) {
      logic->ProcessGridSprites(anchor.x, anchor.y);
    }
  };
  if (!view) {
    redraw();
    return;
  }
  view->PlayAnimation("AniScrollPainting_Open", std::move(redraw));
}

void ScrollPainting::GivePiece(GameArea& area) {
  obstacles::CollectPiece(area, point, GameElements::ScrollPainting, PieceLook(area, point, hp));
  --hp;
  if (hp <= 0) {
    area.LayerOf(point.x, point.y, GameElements::ScrollPainting).hp = 0;
    obstacles::PlayEffectOverSquare(area, "Effect_ScrollPainting", point);
  } else if (const Ref<LayerItem> view = ViewOf(area, point)) {
    view->PlayAnimation("AniScrollPainting_Collect");
  }
  obstacles::RedrawCell(area, point);
}

void ScrollPainting::EatBlockEnd(GameArea& area) const {
  if (hp < 1) {
    DestroyBlock(area);
  }
}

void ScrollPainting::DestroyBlock(GameArea& area) const {
  obstacles::ClearKind(area, point, GameElements::ScrollPainting);
}

}  // namespace lh
